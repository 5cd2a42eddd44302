// Whether DeleteDirTree can take a folder tree away whole, told before anything changes.
#pragma once
#include <string>

enum { TREE_DELETABLE = 0, TREE_UNREADABLE = 1, TREE_PROTECTED = 2, TREE_OTHER_FS = 3, TREE_TOO_DEEP = 4 };

// Walks the folder tree szDir (links never followed, names as the folders give
// them) and tells its first obstacle; *pEntry names the folder in the way as a
// Windows-1252 path: szDir joined with the path below it, or szDir alone for
// the folder itself and when the name has no Windows-1252 form or the path
// would pass 259 characters; empty when there is none. Each folder is looked
// at in this order, then its entries in the order the folder gives them:
// - TREE_OTHER_FS: on another file system than the folder above szDir (szDir
//   itself a mount point, or a mount inside the tree): the walks never enter it;
// - TREE_TOO_DEEP: more than 99 levels below szDir, deeper than the walks go;
// - TREE_PROTECTED: the process may not write and search it and cannot make it
//   so, as it is another user's (root may always) or cannot change at all;
// - TREE_UNREADABLE: it cannot be opened, listed and its entries looked at as
//   it is, so the user's entries in it could not be carried over; also szDir
//   missing or no folder (a link).
// Files need nothing: deleting one takes only its folder. Whether the folder
// above szDir lets szDir go is not looked at.
int CheckTreeDeletable(const char* szDir, std::string* pEntry);
