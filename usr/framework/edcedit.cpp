// The typed edit field: its transfer through the stored value.
#include "usr/framework/edcedit.h"

#include "lib/exception.h"
#include "platform/validator.h"

TEdcEdit::TEdcEdit(TWindow* parent, int id, int txtLim, std::uint32_t flags)
    : TEdit(parent, id, unsigned(txtLim)), flags(flags) {
  // The limit counts the terminating zero, so it must lie between the short and long string sizes;
  // stored starts undefined, so a blank field reads as unmodified before any transfer.
  CDE_ASSERT(txtLim >= SHORTSTRMAX && txtLim <= LONGSTRMAX);
  stored.id = EDC_VUDF;
}

bool TEdcEdit::HasConverter() const { return GetValidator() && GetValidator()->HasOption(voTransfer); }

void TEdcEdit::ShowValue(const TEdcAStr& value) { SetText(value.id == EDC_VVAL ? value.val : ""); }

void TEdcEdit::ReadValue(TEdcAStr& value) {
  value.Set(EDC_VVAL, GetText().substr(0, LONGSTRMAX - 1).c_str());
  // A blank text counts as undefined, so an emptied field matches a stored EDC_VUDF in IsModified.
  if (value.id == EDC_VVAL && value.IsBlank()) value.id = EDC_VUDF;
}

bool TEdcEdit::IsModified() {
  TEdcLongStr now;
  ReadValue(now);
  // A stored text compares with EdcTextsMatch under the field's flags; otherwise only the value's
  // kind must agree, so two undefined values count as unmodified.
  if (stored.id == EDC_VVAL) return !(now.id == EDC_VVAL && EdcTextsMatch(now.val, stored.val, flags));
  return now.id != stored.id;
}

unsigned TEdcEdit::Transfer(void* buffer, int direction) {
  // With EDC_CfNOTRANSFER the field neither fills nor reads the record and reports zero bytes.
  if (flags & EDC_CfNOTRANSFER) return 0;
  auto* record = static_cast<TEdcValue*>(buffer);
  if (direction == tdSetData) {
    // With a converting validator the record holds a number or time, which the validator turns
    // into text in stored.val; without one the record is itself a text value.
    if (HasConverter()) {
      stored.id = record->id;
      if (record->id == EDC_VVAL) GetValidator()->Transfer(stored.val, buffer, tdSetData);
    } else {
      stored.Assign(*static_cast<TEdcAStr*>(record));
    }
    ShowStored();
  } else if (direction == tdGetData && !(flags & EDC_CfNOREAD)) {
    ReadValue(stored);
    if (HasConverter()) {
      record->id = stored.id;
      if (stored.id == EDC_VVAL) GetValidator()->Transfer(stored.val, buffer, tdGetData);
    } else {
      static_cast<TEdcAStr*>(record)->Assign(stored);
    }
  }
  return unsigned(record->Size());
}
