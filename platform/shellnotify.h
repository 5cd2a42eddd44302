// Telling the desktop shell about changed files and folders. Desktops watch
// their folders themselves, so nothing is sent; a test may listen instead.
#pragma once

enum : long { SHCNE_DELETE = 0x4, SHCNE_MKDIR = 0x8, SHCNE_RMDIR = 0x10 };

void SHChangeNotify(long event, const char* path);

// Every notification goes to the listener as well (null: none).
using ShellNotifyListener = void (*)(long event, const char* path);
void SetShellNotifyListener(ShellNotifyListener listener);
