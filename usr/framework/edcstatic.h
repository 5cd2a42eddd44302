// The static whose text, icon or bitmap comes from a resource id.
#pragma once
#include "platform/static.h"

#include <cstdint>

class TEdcStatic : public TStatic {
 public:
  TEdcStatic(TWindow* parent, int id, std::uint32_t imageResId = 0);

  // A text static shows string resId (0: no text); an icon or bitmap static
  // shows that image. The window must exist.
  void SetImage(std::uint32_t resId);
  std::uint32_t GetImageResId() const { return imageResId; }
  // Text statics only: the text, and no resource id any more. Image statics
  // ignore it.
  void SetText(const char* text);

 protected:
  void SetupWindow() override;
  void CleanupWindow() override;

  std::uint32_t imageResId;
};
