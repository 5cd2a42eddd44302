// The push button whose caption, icon or bitmap comes from a resource id.
#pragma once
#include "platform/button.h"

#include <cstdint>

class TEdcButton : public TButton {
 public:
  TEdcButton(TWindow* parent, int id, std::uint32_t imageResId = 0);

  // A text button shows string resId (0: no text); an icon or bitmap button
  // (BS_ICON, BS_BITMAP) shows that image. The window must exist.
  void SetImage(std::uint32_t resId);
  std::uint32_t GetImageResId() const { return imageResId; }

 protected:
  // A non-zero image id is applied to every new window.
  void SetupWindow() override;
  void CleanupWindow() override;

  std::uint32_t imageResId;
};
