// A menu entry that starts a program: a desktop entry file (.desktop).
#pragma once
#include <string>

// Writes the entry `link` (its name without extension is the entry's name)
// starting `target` with `args` (blank-separated; empty for none) in the
// working folder `workDir`, showing the picture file `icon` (empty for none).
// A working folder that is the documents folder (platform/shellfolder) is no
// fixed path: the entry starts the program with DesktopEntryStartVar set to
// DesktopEntryStartDocuments, and the program's EnterStartFolder
// (platform/startfolder) takes the documents folder as it is then.
// Missing folders above the entry are created. The
// entry is written to the temporary file `link` + DesktopEntryTempSuffix beside
// it (a fixed name, so that one left by a run cut off can be found) and renamed
// into place, mode 0644; true only when all of it was written.
extern const char* const DesktopEntryTempSuffix;  // ".part"
extern const char* const DesktopEntryStartVar;        // "ARDENTA_START_IN"
extern const char* const DesktopEntryStartDocuments;  // "documents"
bool CreateDesktopEntry(const char* link, const char* target, const char* workDir, const char* args,
                        const char* icon);
// Writes bytes as the entry `link` the same way (an earlier entry's bytes put
// back); mode 0644, true only when all of it was written.
bool WriteDesktopEntryFile(const char* link, const std::string& bytes);

// The Exec value for a program and its arguments: each argument quoted where
// the desktop entry rules need it, "%" doubled, then escaped as a string value.
// Exposed for tests.
#include <string>
std::string DesktopExecValue(const char* target, const char* args);
