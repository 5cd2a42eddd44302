// The edit field bound to one value of the dialog's record: a text value, or
// with a converting validator a number or time (TEdcFloat, TEdcInt, TEdcTime).
#pragma once
#include "platform/edit.h"
#include "usr/framework/edcctlflags.h"
#include "usr/framework/edcvalue.h"

class TEdcEdit : public TEdit {
 public:
  // txtLim: 32..256, the text limit including the terminating zero.
  TEdcEdit(TWindow* parent, int id, int txtLim, std::uint32_t flags = 0);

  void SetFlags(std::uint32_t f) { flags = f; }
  std::uint32_t GetFlags() const { return flags; }

  unsigned Transfer(void* buffer, int direction) override;
  void ShowStored() { ShowValue(stored); }
  // Whether the text differs from what was last shown or read.
  bool IsModified();
  // The value's text when it holds one, else the empty text.
  void ShowValue(const TEdcAStr& value);
  // The text (up to 255 characters) as EDC_VVAL; blank: EDC_VUDF.
  void ReadValue(TEdcAStr& value);
  const TEdcLongStr& GetStored() const { return stored; }

 private:
  bool HasConverter() const;
  TEdcLongStr stored;
  std::uint32_t flags;
};
