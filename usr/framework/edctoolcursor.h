// The cursor a drawing tool shows while it is the block's active tool: set as the
// document window's class cursor on activation and put back on deactivation.
// An id of 0, or one without a cursor resource, leaves the window's cursor alone.
#pragma once
#include "platform/cursor.h"

class TEdcToolCursor {
 public:
  // Loads the cursor; while active, shows it (or puts the saved one back).
  void Set(unsigned cursorId);
  void Activate(bool on);
  HCURSOR Get() const { return cursor; }
  bool IsActive() const { return active; }

 private:
  bool active = false;
  HCURSOR cursor = nullptr;
  HCURSOR savedCursor = nullptr;
};
