// A context menu built from a menu resource and shown at a point of the
// document window; its commands reach the document window like menu commands.
#pragma once
#include "platform/menu.h"
#include "platform/wintypes.h"

class TEdcPopupMenu {
 public:
  explicit TEdcPopupMenu(unsigned resId);
  TEdcPopupMenu(const TEdcPopupMenu&) = delete;
  TEdcPopupMenu& operator=(const TEdcPopupMenu&) = delete;
  ~TEdcPopupMenu();

  // Empties the menu, then fills it from menu resource resId (0: stays empty).
  void Load(unsigned resId);
  void LoadFrom(unsigned resId);
  // Appends count items of hSrc from offset on (count < 0: all) to hDest,
  // nested popups included.
  static void CopyMenuItems(TMenu* hDest, const TMenu* hSrc, int offset, int count);
  // Shows the menu with its left edge at point (document window's client
  // coordinates); defaultId's item is the default item.
  void TrackAt(const TPoint& point, unsigned defaultId);

  TMenu* GetHandle() const { return hMenu; }

 private:
  TMenu* hMenu = nullptr;
};
