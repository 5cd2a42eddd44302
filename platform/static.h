// The static: a label (text with '&' mnemonics and tabs expanded), or with
// SS_ICON or SS_BITMAP an icon or bitmap resource. A label's mnemonic moves the
// focus to the next control. Not in the transfer by default.
#pragma once
#include "platform/control.h"

#include <string>

class TStatic : public TControl {
 public:
  TStatic(TWindow* parent, int id, unsigned textLimit = 0);

  void SetText(const char* text) { SetWindowText(text); }
  int GetText(char* buffer, int max) const;
  const std::string& GetText() const { return GetWindowText(); }
  // An image static's picture: icon for SS_ICON, bitmap otherwise. Returns the
  // resource id it showed before (0 = none).
  unsigned SetImage(unsigned resId);
  unsigned GetImage() const { return image_; }
  bool IsImage() const;

 protected:
  void CreateNative() override;
  void SyncNative() override;
  void ResetFromTemplate() override;

 private:
  unsigned image_ = 0;
};
