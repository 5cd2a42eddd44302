// Shell notifications: only a listener, for tests.
#include "platform/shellnotify.h"

namespace {
ShellNotifyListener listener = nullptr;
}

void SHChangeNotify(long event, const char* path) {
  if (listener != nullptr) listener(event, path);
}

void SetShellNotifyListener(ShellNotifyListener l) { listener = l; }
