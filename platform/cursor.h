// Cursors: the system's shapes and the program's cursor resources, shared and
// never freed; the shape shown now and the pointer position.
#pragma once
#include "platform/wintypes.h"

struct TCursorShape;
using HCURSOR = const TCursorShape*;

enum : unsigned {
  IDC_ARROW = 32512, IDC_IBEAM = 32513, IDC_WAIT = 32514, IDC_CROSS = 32515, IDC_UPARROW = 32516,
  IDC_SIZENWSE = 32642, IDC_SIZENESW = 32643, IDC_SIZEWE = 32644, IDC_SIZENS = 32645,
  IDC_SIZEALL = 32646, IDC_NO = 32648, IDC_HAND = 32649,
};

// A system cursor (IDC_...) or a cursor resource by id; null when there is none.
HCURSOR LoadCursor(unsigned id);
// The id a cursor was loaded with (0 for null).
unsigned CursorId(HCURSOR cursor);

// Shows the shape now, over the window that has the capture or lies under the
// pointer, until the pointer next moves without a capture. Returns the shape
// set before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// The pointer in screen coordinates.
bool GetCursorPos(TPoint& point);
