// How Setup and Remove tell an installation of Setup's from a user's folder of
// that name: only an installation is replaced or deleted.
#pragma once
#include <string>

// The command Setup writes into the uninstall entry for the program folder dir.
std::string RemoveCommand(const std::string& dir);
// The uninstall entry's command; false when there is none (no entry, or no
// string value of that name).
bool UninstallCommand(std::string* pCommand);
// The folder of the installation a command of the uninstall entry names: the
// command as it stands when it is not one Setup writes.
std::string CommandFolder(const std::string& command);
// The command names Remove in the folder dir: it is the very text Setup writes
// for dir, or one Setup writes whose folder is dir by another name (both exist
// and are one folder by device and number, a link on the way). A folder that
// is gone or another folder is not dir.
bool CommandNamesFolder(const std::string& command, const std::string& dir);
// A folder (not a link) that is empty, or that Setup wrote: its record is
// there (a removal that stopped part-way keeps it), or, for an installation
// made before the record, Remove with the uninstall entry naming it.
bool HoldsInstallation(const std::string& dir);

// Where Remove itself lies, seen from the program folder dir of the session:
// beside Setup and the package (a folder without Setup's record), in dir, or
// in another installation (a copy the user made, or one made in a session
// with another data folder), which Remove must not take dir for.
enum class RemovePlace { Medium, ProgramFolder, Elsewhere };
// *pOwn receives Remove's folder as a text to show.
RemovePlace WhereRemoveLies(const std::string& dir, std::string* pOwn);
