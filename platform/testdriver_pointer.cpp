/*
 * Moves the screen pointer to a window's client-area point, mapped to screen coordinates.
 */
#include "platform/testdriver_pointer.h"
#include "platform/windowimpl.h"

#include <QCursor>
#include <QWidget>

void TestDriver::MovePointer(TWindow& window, const TPoint& client) {
  QWidget* w = WidgetOf(&window);
  if (!w) return;
  QCursor::setPos(w->mapToGlobal(QPoint(client.x, client.y)));
}
