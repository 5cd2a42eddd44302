/*
 * Owns a menu that Load and LoadFrom fill by copying the items of menu resources and that TrackAt
 * shows at a point of the main frame's client window, which receives the chosen command. When the
 * menu could not be allocated, Load, LoadFrom and TrackAt do nothing.
 */
#include "usr/framework/edcpopup.h"

#include "lib/exception.h"
#include "platform/application.h"
#include "platform/framewindow.h"

#include <new>

TEdcPopupMenu::TEdcPopupMenu(unsigned resId) {
  hMenu = new (std::nothrow) TMenu;
  Load(resId);
}

TEdcPopupMenu::~TEdcPopupMenu() { delete hMenu; }

void TEdcPopupMenu::Load(unsigned resId) {
  if (hMenu == NULL) return;
  // Deletes the first item until none is left; a failing delete ends the loop instead of repeating
  // forever.
  while (hMenu->GetMenuItemCount() > 0 && hMenu->DeleteMenu(0, MF_BYPOSITION)) {
  }
  if (resId != 0) LoadFrom(resId);
}

void TEdcPopupMenu::LoadFrom(unsigned resId) {
  if (hMenu == NULL) return;
  TMenu loaded(resId);
  // Appends to what the menu already holds; an invalid resource adds nothing.
  if (loaded.IsValid()) CopyMenuItems(hMenu, &loaded, 0, -1);
}

void TEdcPopupMenu::CopyMenuItems(TMenu* hDest, const TMenu* hSrc, int offset, int count) {
  CDE_ASSERT(hDest != NULL && hSrc != NULL && offset >= 0);
  if (count < 0) count = hSrc->GetMenuItemCount() - offset;
  for (int pos = offset; pos < offset + count; ++pos) {
    unsigned state = hSrc->GetMenuState(pos, MF_BYPOSITION);
    // Copying stops at the first position whose state cannot be read.
    if (state == MENU_FAILED) break;
    char text[256] = "";
    if (!(state & MF_SEPARATOR)) hSrc->GetMenuString(pos, text, sizeof text, MF_BYPOSITION);
    if (state & MF_POPUP) {
      TMenu sub;
      // A popup is rebuilt recursively as a new menu, then appended with its text.
      if (const TMenu* src = hSrc->GetSubMenu(pos)) CopyMenuItems(&sub, src, 0, -1);
      hDest->AppendMenu(MF_POPUP, sub, text);
    } else {
      // Only the grey, disabled, check and separator flags are carried over.
      const unsigned flags = state & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_SEPARATOR);
      hDest->AppendMenu(flags, hSrc->GetMenuItemID(pos), (state & MF_SEPARATOR) ? nullptr : text);
    }
  }
}

void TEdcPopupMenu::TrackAt(const TPoint& point, unsigned defaultId) {
  if (hMenu == NULL) return;
  TApplication* app = TApplication::Current();
  TFrameWindow* frm = app != NULL ? app->GetMainWindow() : NULL;
  CDE_ASSERT(frm != NULL);
  TWindow* win = frm->GetClientWindow();
  CDE_ASSERT(win != NULL);
  TPoint p = point;
  win->ClientToScreen(p);
  hMenu->SetMenuDefaultItem(MENU_FAILED, true);  // an unknown id leaves no default
  hMenu->SetMenuDefaultItem(defaultId, false);
  hMenu->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, p, *win);
}
