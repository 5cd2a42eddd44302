/*
 * Turns cursor ids into shared handles and shows the one chosen. LoadCursor first looks the id up
 * in a process-wide map; otherwise it makes a QCursor from a Qt system shape or from a cursor
 * resource and keeps it in the map for good, so a handle stays valid and equal for equal ids.
 * SetCursor records the handle as the current one and passes it to the window that holds the
 * capture, or else to this layer's window under the pointer. QCursorOf turns a handle back into a
 * QCursor, with the arrow for null.
 */
#include "platform/cursor.h"
#include "platform/resource.h"
#include "platform/windowimpl.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QPixmap>

#include <map>
#include <memory>

// A loaded cursor: the id it was loaded with, which CursorId gives back, and the Qt cursor it
// shows.
struct TCursorShape {
  unsigned id;
  QCursor cursor;
};

namespace {
// Owns every cursor made so far, keyed by id; handles point into it and entries are never removed.
std::map<unsigned, std::unique_ptr<TCursorShape>>& Shapes() {
  static std::map<unsigned, std::unique_ptr<TCursorShape>> shapes;
  return shapes;
}
// The handle last passed to SetCursor, returned by GetCursor and by the next SetCursor.
HCURSOR current = nullptr;

bool SystemShape(unsigned id, Qt::CursorShape& shape) {
  switch (id) {
    case IDC_ARROW: shape = Qt::ArrowCursor; return true;
    case IDC_IBEAM: shape = Qt::IBeamCursor; return true;
    case IDC_WAIT: shape = Qt::WaitCursor; return true;
    case IDC_CROSS: shape = Qt::CrossCursor; return true;
    case IDC_UPARROW: shape = Qt::UpArrowCursor; return true;
    case IDC_SIZENWSE: shape = Qt::SizeFDiagCursor; return true;
    case IDC_SIZENESW: shape = Qt::SizeBDiagCursor; return true;
    case IDC_SIZEWE: shape = Qt::SizeHorCursor; return true;
    case IDC_SIZENS: shape = Qt::SizeVerCursor; return true;
    case IDC_SIZEALL: shape = Qt::SizeAllCursor; return true;
    case IDC_NO: shape = Qt::ForbiddenCursor; return true;
    case IDC_HAND: shape = Qt::PointingHandCursor; return true;
    default: return false;
  }
}

// A resource cursor: transparent pixels stay transparent; inverting pixels
// become dark, as X cursors cannot invert.
QCursor FromResource(const ResCursor& res) {
  QImage image(res.image.width, res.image.height, QImage::Format_ARGB32);
  for (int y = 0; y < res.image.height; ++y)
    for (int x = 0; x < res.image.width; ++x) {
      std::uint32_t p = res.image.Pixel(x, y);
      image.setPixel(x, y, p == RES_PIXEL_INVERT ? 0xFF000000u : p);
    }
  return QCursor(QPixmap::fromImage(image), res.hotX, res.hotY);
}
}  // namespace

const QCursor& QCursorOf(HCURSOR c) {
  static const QCursor arrow(Qt::ArrowCursor);
  return c ? c->cursor : arrow;
}

HCURSOR LoadCursor(unsigned id) {
  auto& shapes = Shapes();
  auto it = shapes.find(id);
  if (it != shapes.end()) return it->second.get();
  // A QCursor needs the GUI application; without one nothing is made or cached.
  if (!EnsureGuiApp()) return nullptr;
  Qt::CursorShape shape;
  std::unique_ptr<TCursorShape> made;
  if (SystemShape(id, shape)) {
    made.reset(new TCursorShape{id, QCursor(shape)});
  } else {
    const ResCursor* res = LoadCursorResource(id);
    // An id that is neither a system shape nor a resource gives null and is not cached, so a later
    // call looks again.
    if (!res) return nullptr;
    made.reset(new TCursorShape{id, FromResource(*res)});
  }
  HCURSOR h = made.get();
  shapes.emplace(id, std::move(made));
  return h;
}

unsigned CursorId(HCURSOR c) { return c ? c->id : 0; }

HCURSOR SetCursor(HCURSOR cursor) {
  HCURSOR old = current;
  current = cursor;
  // The capture window comes first; only without a capture is the widget under the pointer asked,
  // and only a TWindowWidget counts.
  TWindow* target = TWindow::GetCapture();
  if (!target && EnsureGuiApp()) {
    auto* w = dynamic_cast<TWindowWidget*>(QApplication::widgetAt(QCursor::pos()));
    target = w ? w->owner : nullptr;
  }
  if (target) {
    // With no target the handle is only stored.
    target->Impl().cursorSet = true;
    target->Impl().ShowCursorShape(cursor);
  }
  return old;
}

HCURSOR GetCursor() { return current; }

bool GetCursorPos(TPoint& p) {
  if (!EnsureGuiApp()) return false;
  QPoint q = QCursor::pos();
  p = {q.x(), q.y()};
  return true;
}
