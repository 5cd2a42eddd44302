// The resource static: text or picture by resource id.
#include "usr/framework/edcstatic.h"

#include "lib/exception.h"
#include "usr/framework/edcres.h"

TEdcStatic::TEdcStatic(TWindow* parent, int id, std::uint32_t imageResId)
    : TStatic(parent, id), imageResId(imageResId) {}

void TEdcStatic::SetImage(std::uint32_t resId) {
  CDE_ASSERT(GetHandle() != 0);
  imageResId = resId;
  // An image static hands the id to the platform; a text static shows string resId, or empty text
  // for 0.
  if (IsImage()) TStatic::SetImage(resId);
  else SetWindowText(resId ? LoadResString(int(resId)) : "");
}

void TEdcStatic::SetText(const char* text) {
  if (IsImage()) return;
  SetWindowText(text ? text : "");
  // Clearing the id keeps SetupWindow from loading the string resource again when the window is
  // made anew.
  imageResId = 0;
}

void TEdcStatic::SetupWindow() {
  TStatic::SetupWindow();
  if (imageResId != 0) SetImage(imageResId);
}

void TEdcStatic::CleanupWindow() {
  // The id outlives releasing the image, so a window made again shows the same picture.
  std::uint32_t keep = imageResId;
  if (IsImage()) TStatic::SetImage(0);
  imageResId = keep;
  TStatic::CleanupWindow();
}
