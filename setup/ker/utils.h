// Paths, files and folders for Setup and Remove.
//
// Results are 1 for success and 0 for failure. Paths are Windows-1252 texts of
// at most 259 characters (buffers of SETUP_MAXPATH bytes); a size is the
// capacity of the output buffer including its terminator. Names are taken as
// given: a blank at either end is part of the name. Every file and folder
// operation tells the shell after a real change, and is a counted step of the
// run (setup/ker/runstep) before it changes anything.
#pragma once

enum { SETUP_MAXPATH = 260 };

// The folder part: /a/b.txt gives /a, /b.txt and /a/ give /, b.txt gives "".
int GetPathDir(char* szPath, const char* szName, int nSize);
// The last component: /a/b.txt gives b.txt, /a/ gives a.
int GetPathName(char* szPath, const char* szName, int nSize);
// dir and name joined with one "/"; a name starting with "/" replaces dir; an
// empty name gives dir without its trailing "/".
int MakePath(char* szPath, const char* szDir, const char* szName, int nSize);
// The absolute form of a name (lexical: "." and ".." resolved, links not followed).
int GetFullPath(char* szPath, const char* szName, int nSize);
// The folder of the running program's file.
int GetModuleDir(char* szDir, int nSize);

// A missing file is deleted already; a folder is no file.
int DeleteFileNotify(const char* szFileName);
// An existing folder is fine; anything else of that name is a failure.
int CreateDirNotify(const char* szDirName);
// Only an empty folder goes; a missing one is gone already.
int RemoveDirNotify(const char* szDirName);
// True when something (a link too) has that name.
int PathExists(const char* szName);
// Deletes the files of a folder tree and the folders that become empty, except
// files whose names start with cKeep (when it is not 0) and folders whose names
// start with "."; at most 99 levels deep. Names are taken exactly as the
// folders give them; links are deleted, never followed, the folder itself
// included. A folder of another file system than the folder's own (a mount
// inside the tree) is never entered and stays. Modes are left as they are. The
// result is that of removing the folder itself.
int RemoveDirTree(const char* szDirName, char cKeep);
// As RemoveDirTree, also keeping the files szKeepName and szKeepName2 (when
// not null) directly in the folder (not below it); the folder then stays.
int RemoveDirTreeExcept(const char* szDirName, char cKeep, const char* szKeepName, const char* szKeepName2 = nullptr);
// Deletes one of Setup's own scratch folders whole, whose user's entries are
// kept elsewhere: dot folders and entries whose names Windows-1252 cannot hold
// or whose paths are too long for a text go too (the shell hears of those it
// can name); links are deleted, never followed. A folder of the tree (the
// folder itself included) of the effective user that the process may not
// read, write or search is made so for its owner first; another's stays as it
// is. What lies deeper than 99 levels and folders of another file system stay.
// The files szLast and szLast2 (when not null) directly in the folder mark it
// as Setup's: they go only once nothing else is left, szLast2 first, then
// szLast, then the folder; while anything else is left both stay. 1 when the
// folder is gone.
int DeleteDirTree(const char* szDirName, const char* szLast = nullptr, const char* szLast2 = nullptr);
// The number of entries of a folder other than szExcept and szExcept2 (null:
// none), links not followed; -1 when it cannot be read (no folder, a link).
int CountDirEntries(const char* szDirName, const char* szExcept, const char* szExcept2 = nullptr);
