/*
 * Builds a top-level window from a menu resource, an icon, edge decorations and one client window,
 * all kept in FrameImpl and turned into Qt widgets and layouts by Relayout. Calls made before the
 * window exists only record their values; once it has a handle, they create what they add and
 * rebuild the layout. Menu items post WM_COMMAND to the frame, which hands it and every enabling
 * query on to the client; each popup reruns the enabling pass before it opens. Hover hints go
 * through SetHintText, which only the decorated frame turns into message bar text.
 */
#include "platform/framewindow.h"
#include "platform/gadgetwindow.h"
#include "platform/iconimpl.h"
#include "platform/resource.h"
#include "platform/textcodec.h"
#include "platform/windowimpl.h"

#include <QAction>
#include <QBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

// Holds the client and the decorations as plain pointers and owns the menu; decorations keep their
// order of insertion, which Relayout uses for nesting.
struct TFrameWindow::FrameImpl {
  TWindow* client = nullptr;
  std::unique_ptr<TMenu> menu;
  QMenuBar* menuBar = nullptr;  // owned by the widget
  unsigned iconId = 0;
  QIcon icon;
  bool trackMenuSelection = false;
  std::vector<std::pair<TWindow*, TDecoratedFrame::TLocation>> decorations;
};

namespace {
void FillMenu(TFrameWindow* frame, QMenu* q, TMenu& menu);

// A menu item shows a check mark while it is checked and nothing otherwise (a
// checkable action would show an empty box, as if every command were a toggle).
void ShowCheck(QAction* a, bool checked) {
  a->setCheckable(checked);
  a->setChecked(checked);
}

void AddItems(TFrameWindow* frame, QWidget* parent, TMenu& menu, bool bar) {
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    const TMenu::Item& it = menu.Items()[std::size_t(i)];
    QString text = FromAnsi(it.text.c_str());
    if (it.flags & MF_SEPARATOR) {
      if (bar) static_cast<QMenuBar*>(parent)->addSeparator();
      else static_cast<QMenu*>(parent)->addSeparator();
    } else if (it.popup) {
      // Separators and popups also become one Qt action each, so every item has one action at its
      // own index; FillMenu's refresh depends on that pairing.
      QMenu* sub = bar ? static_cast<QMenuBar*>(parent)->addMenu(text) : static_cast<QMenu*>(parent)->addMenu(text);
      FillMenu(frame, sub, *it.popup);
    } else {
      QAction* a = bar ? static_cast<QMenuBar*>(parent)->addAction(text) : static_cast<QMenu*>(parent)->addAction(text);
      unsigned id = it.id;
      a->setData(id);
      a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
      ShowCheck(a, it.flags & MF_CHECKED);
      // A chosen item posts WM_COMMAND with the item id as the low word; the frame then routes it
      // to the client through EvCommand.
      QObject::connect(a, &QAction::triggered, a, [frame, id] { frame->PostMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); });
      QObject::connect(a, &QAction::hovered, a, [frame, id] {
        if (frame->Frame().trackMenuSelection) frame->SetHintText(CommandHint(id).c_str());
      });
    }
  }
}

// A popup of the menu bar: its items' states come from the enabling pass each
// time it opens.
void FillMenu(TFrameWindow* frame, QMenu* q, TMenu& menu) {
  AddItems(frame, q, menu, false);
  // The lambda holds the menu by reference, so the TMenu must outlive this popup. Items and
  // actions are paired by index, and separators and submenus are skipped.
  QObject::connect(q, &QMenu::aboutToShow, q, [frame, q, &menu] {
    frame->InitMenuPopup(menu);
    int i = 0;
    for (QAction* a : q->actions()) {
      const TMenu::Item& it = menu.Items()[std::size_t(i++)];
      if (a->isSeparator() || a->menu()) continue;
      a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
      ShowCheck(a, it.flags & MF_CHECKED);
    }
  });
  QObject::connect(q, &QMenu::aboutToHide, q, [frame] {
    if (frame->Frame().trackMenuSelection) frame->SetHintText(nullptr);
  });
}

}  // namespace

TFrameWindow::TFrameWindow(TWindow* parent, const char* title, TWindow* client, bool)
    : TWindow(parent, title), frame_(std::make_unique<FrameImpl>()) {
  Impl().initial = QSize(800, 600);
  SetBkgndColor(SYSCOLOR(COLOR_BTNFACE));
  if (client) SetClientWindow(client);
}

TFrameWindow::~TFrameWindow() { Destroy(); }

TWindow* TFrameWindow::GetClientWindow() const { return frame_->client; }

TWindow* TFrameWindow::SetClientWindow(TWindow* client) {
  // The previous client is returned but neither detached nor destroyed here.
  TWindow* old = frame_->client;
  frame_->client = client;
  if (client) {
    client->SetParent(this);
    if (GetHandle()) client->Create();
  }
  if (GetHandle()) Relayout();
  return old;
}

bool TFrameWindow::AssignMenu(unsigned id) {
  auto menu = std::make_unique<TMenu>(id);
  // An unknown resource leaves the current menu in place.
  if (!menu->IsValid()) return false;
  frame_->menu = std::move(menu);
  if (GetHandle()) Relayout();
  return true;
}

TMenu* TFrameWindow::GetMenu() const { return frame_->menu.get(); }

bool TFrameWindow::SetIcon(unsigned id) {
  const ResIcon* res = LoadIconResource(id);
  if (!res || res->images.empty()) return false;
  frame_->iconId = id;
  frame_->icon = IconOf(*res);
  // The icon is also kept in FrameImpl, so SetupWindow can apply it to a widget made later.
  if (QWidget* w = WidgetOf(this)) w->setWindowIcon(frame_->icon);
  return true;
}

unsigned TFrameWindow::GetIconId() const { return frame_->iconId; }
void TFrameWindow::SetHintText(const char*) {}
void TFrameWindow::SetTrackMenuSelection(bool on) { frame_->trackMenuSelection = on; }

bool TFrameWindow::EvCommand(unsigned id, HWND control, unsigned code) {
  TWindow* client = frame_->client;
  // Returns false when there is no client or it has no system window yet, so the command counts as
  // unhandled.
  return client && client->GetHandle() && client->EvCommand(id, control, code);
}

void TFrameWindow::EvCommandEnable(TCommandEnabler& ce) {
  TWindow* client = frame_->client;
  if (client && client->GetHandle()) client->EvCommandEnable(ce);
}

void TFrameWindow::InitMenuPopup(TMenu& popup) { popup.EnableCommands(*this); }

void TFrameWindow::SetupWindow() {
  QWidget* w = WidgetOf(this);
  if (!frame_->icon.isNull()) w->setWindowIcon(frame_->icon);
  Relayout();
}

void TFrameWindow::Relayout() {
  QWidget* w = WidgetOf(this);
  if (!w) return;
  // Deleting the old layout leaves its widgets as children of w for the new layout to take. A
  // fresh menu bar is built from the current menu each time.
  delete w->layout();
  if (frame_->menuBar) {
    frame_->menuBar->deleteLater();
    frame_->menuBar = nullptr;
  }
  auto* outer = new QVBoxLayout;
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  if (frame_->menu) {
    frame_->menuBar = new QMenuBar(w);
    AddItems(this, frame_->menuBar, *frame_->menu, true);
    outer->setMenuBar(frame_->menuBar);
  }
  auto place = [&](TDecoratedFrame::TLocation where) {
    std::vector<QWidget*> out;
    for (auto& [deco, loc] : frame_->decorations)
      if (loc == where && WidgetOf(deco)) out.push_back(WidgetOf(deco));
    return out;
  };
  // Later decorations lie inside earlier ones.
  for (QWidget* d : place(TDecoratedFrame::Top)) outer->addWidget(d);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  for (QWidget* d : place(TDecoratedFrame::Left)) middle->addWidget(d);
  // The client takes all spare room; without a client widget, a stretch holds its place.
  if (QWidget* c = WidgetOf(frame_->client)) middle->addWidget(c, 1);
  else middle->addStretch(1);
  // The right and bottom lists are added in reverse, so the first inserted decoration sits at the
  // outer edge: bottom bars A then B put B above A.
  auto right = place(TDecoratedFrame::Right);
  for (auto it = right.rbegin(); it != right.rend(); ++it) middle->addWidget(*it);
  outer->addLayout(middle, 1);
  auto bottom = place(TDecoratedFrame::Bottom);
  for (auto it = bottom.rbegin(); it != bottom.rend(); ++it) outer->addWidget(*it);
  w->setLayout(outer);
}

void TFrameWindow::EvChildDestroyed(TWindow* child) {
  if (child == frame_->client) Destroy();
}

TDecoratedFrame::TDecoratedFrame(TWindow* parent, const char* title, TWindow* client, bool trackMenuSelection)
    : TFrameWindow(parent, title, client) {
  SetTrackMenuSelection(trackMenuSelection);
}

void TDecoratedFrame::Insert(TWindow& decoration, TLocation location) {
  // Only the pointer is kept. After creation, the decoration is created and the layout rebuilt so
  // it shows at once.
  decoration.SetParent(this);
  frame_->decorations.emplace_back(&decoration, location);
  if (GetHandle()) {
    decoration.Create();
    Relayout();
  }
}

std::vector<TWindow*> TDecoratedFrame::GetDecorations(TLocation location) const {
  std::vector<TWindow*> out;
  for (auto& [deco, loc] : frame_->decorations)
    if (loc == location) out.push_back(deco);
  return out;
}

void TDecoratedFrame::SetHintText(const char* text) {
  for (auto& [deco, loc] : frame_->decorations)
    if (auto* bar = dynamic_cast<TMessageBar*>(deco)) {
      bar->SetHintText(text);
      return;
    }
}
