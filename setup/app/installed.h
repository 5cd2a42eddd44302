// How Setup and Remove tell an installation of Setup's from a user's folder of
// that name: only an installation is replaced or deleted.
#pragma once
#include <string>

// The command Setup writes into the uninstall entry for the program folder dir.
std::string RemoveCommand(const std::string& dir);
// The uninstall entry's command; false when there is none (no entry, or no
// string value of that name).
bool UninstallCommand(std::string* pCommand);
// A folder (not a link) that is empty, or that Setup wrote: its record is
// there (a removal that stopped part-way keeps it), or, for an installation
// made before the record, Remove with the uninstall entry naming it.
bool HoldsInstallation(const std::string& dir);
