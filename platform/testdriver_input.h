// Test driver, inside the layer (Qt): mouse and key input to any widget through
// Qt's window-system path, for the driver's parts that work native controls.
#pragma once
#include <QEvent>
#include <QPoint>
#include <QString>

#include <string>
#include <vector>

class QDialog;
class QMenu;
class QWidget;
class QWindow;

namespace TestDriver {

// The widget's top-level system window, shown and made active as the window a
// user works in is; null when there is none.
QWindow* InputWindow(QWidget* widget);
// One mouse event at a point of the widget, on the driver's clock.
void MouseAt(QWidget* widget, const QPoint& at, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
             Qt::KeyboardModifiers modifiers);
// A left click at a point of the widget: a fresh one, or one at once after the
// last (which Qt makes the second of a double click).
void ClickAt(QWidget* widget, const QPoint& at, bool fresh = true);
// Two clicks at once, the second left out when the first closed the widget.
void DoubleClickAt(QWidget* widget, const QPoint& at);

// A turn of the mouse wheel over a point of the widget, handled before it
// returns: delta in eighths of a degree, 120 a notch (positive: away from the
// user, the view moves towards the top).
void WheelAt(QWidget* widget, const QPoint& at, int delta);

// Press and release of a key with its text, to the focus of the widget's
// top-level window.
void KeyTo(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text);

// Called by TrackPopupMenu before it runs the menu's loop: once the menu shows,
// it is recorded and the queued choice clicked (see QueuePopupMenuChoice).
void AnswerPopupMenu(QMenu& menu, const QPoint& at);

// Called by the file dialog before it runs its loop: once it shows, the lines
// are typed into it (see QueueFileDialogTyping).
void TypeIntoFileDialog(QDialog& dialog, const std::vector<std::string>& lines);

}  // namespace TestDriver
