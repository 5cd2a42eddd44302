// The resource button: caption or picture by resource id.
#include "usr/framework/edcbutton.h"

#include "lib/exception.h"
#include "usr/framework/edcres.h"

TEdcButton::TEdcButton(TWindow* parent, int id, std::uint32_t imageResId)
    : TButton(parent, id), imageResId(imageResId) {}

void TEdcButton::SetImage(std::uint32_t resId) {
  CDE_ASSERT(GetHandle() != 0);
  imageResId = resId;
  if (GetStyle() & (BS_ICON | BS_BITMAP)) TButton::SetImage(resId);
  else SetWindowText(resId ? LoadResString(int(resId)) : "");
}

void TEdcButton::SetupWindow() {
  TButton::SetupWindow();
  if (imageResId != 0) SetImage(imageResId);
}

// Images are shared resources: letting go of one frees nothing, and the id
// stays for the next window.
void TEdcButton::CleanupWindow() {
  std::uint32_t keep = imageResId;
  if (GetStyle() & (BS_ICON | BS_BITMAP)) TButton::SetImage(0);
  imageResId = keep;
  TButton::CleanupWindow();
}
