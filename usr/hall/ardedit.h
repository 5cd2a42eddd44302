// The multi-line edit for a long text (the conclusion): its record is a text
// value of any size, and an empty text is a defined value.
#pragma once
#include "platform/edit.h"

class TArdEdit : public TEdit {
 public:
  TArdEdit(TWindow* parent, int id, unsigned textLimit) : TEdit(parent, id, textLimit) {}

  // The buffer holds a TEdcAStr-based value; returns the value's Size, so the
  // next control's field follows it. Line breaks are kept in the record as
  // CR LF pairs, the form the report breaks its lines at.
  unsigned Transfer(void* buffer, int direction) override;
};
