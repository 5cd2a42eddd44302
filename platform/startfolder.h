// The folder a program of the suite works in: never its own folder, which
// Setup replaces and Remove deletes with everything in it.
#pragma once
#include <string>

// The documents folder (platform/shellfolder) while it can be entered, else
// the home folder; "" when neither can be named.
std::string WorkFolder();
// Notes the program's own folder as it is named now and keeps hold of it, so
// that it is still known after an update renamed it away and put a new one
// in its place while the program runs. EnterStartFolder calls it; a test that
// sets another program path calls it again.
void KeepProgramFolder();
// True when the folder (a path as the system names it) is the program's own
// folder or lies below it, known by identity along the path as given and
// along the path with every link resolved: a link or a mount on the way, or a
// link to a folder inside it, does not hide it, and a copy elsewhere is not
// it. The program's own folder is what its kept path names now, and the
// folder it started from while that still exists.
bool InProgramFolder(const std::string& dir);
// Called first by the program: keeps the program folder. Started by a menu
// entry that asked for the documents folder (DesktopEntryStartVar, cleared so
// that nothing the program starts inherits it), or in its own folder, the
// process changes to WorkFolder(). Answers the file `document` named on the
// command line as the program is to take it then: relative to the folder it
// started in.
std::string EnterStartFolder(const char* document);
