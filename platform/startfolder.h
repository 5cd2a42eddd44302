// The folder a program of the suite works in: never its own folder, which
// Setup replaces and Remove deletes with everything in it.
#pragma once
#include <string>

// The documents folder (platform/shellfolder) while it can be entered, else
// the home folder; "" when neither can be named.
std::string WorkFolder();
// True when the folder (a path as the system names it) is the program's own
// folder or lies below it, known by identity: a link or a mount on the way
// does not hide it, and a copy elsewhere is not it.
bool InProgramFolder(const std::string& dir);
// Called first by the program. Started by a menu entry that asked for the
// documents folder (DesktopEntryStartVar, cleared so that nothing the program
// starts inherits it), or in its own folder, the process changes to
// WorkFolder(). Answers the file `document` named on the command line as the
// program is to take it then: relative to the folder it started in.
std::string EnterStartFolder(const char* document);
