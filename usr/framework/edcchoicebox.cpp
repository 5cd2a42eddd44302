// The typed combo box and list box: entries with ids, selection by value or
// id, validity and transfer. Both run the same code over their platform box.
#include "usr/framework/edcchoicebox.h"

#include "lib/exception.h"
#include "platform/validator.h"

#include <string>

namespace {
// Entry and typed texts are cut to this many characters before they are compared or returned.
constexpr std::size_t kEntryMax = LONGSTRMAX - 1;  // characters of an entry that count

std::string EntryText(const TComboBox& b, int i) { return b.GetString(i).substr(0, kEntryMax); }
std::string EntryText(const TListBox& b, int i) { return b.GetString(i).substr(0, kEntryMax); }
// Reads the item data as a signed 32-bit value so that ids stored through SetItemData come back
// with their sign.
int EntryId(const TComboBox& b, int i) { return int(std::int32_t(b.GetItemData(i))); }
int EntryId(const TListBox& b, int i) { return int(std::int32_t(b.GetItemData(i))); }

// Whether the box has an edit part the user types into (simple or drop-down combo).
bool Typed(const TComboBox& b) { return b.Kind() == CBS_SIMPLE || b.Kind() == CBS_DROPDOWN; }
// A list box has no edit part: its typed text is empty and ShowTyped does nothing, which lets the
// templates treat both box kinds alike.
bool Typed(const TListBox&) { return false; }
std::string TypedText(const TComboBox& b) { return b.GetText().substr(0, kEntryMax); }
std::string TypedText(const TListBox&) { return std::string(); }
void ShowTyped(TComboBox& b, const char* text) {
  // Clears the selection before setting the text, so no list entry stays selected under the typed
  // text.
  b.SetSelIndex(-1);
  b.SetText(text);
}
void ShowTyped(TListBox&, const char*) {}

bool HasConverter(const TValidator* v) { return v && v->HasOption(voTransfer); }

template <class Box>
int Find(const Box& b, std::uint32_t flags, const char* text, int start, int id) {
  // A negative start counts as 0, and an id of -1 matches any entry. Returns the first matching
  // index, or -1.
  for (int i = start < 0 ? 0 : start; i < b.GetCount(); ++i)
    if ((id == -1 || EntryId(b, i) == id) && EdcTextsMatch(EntryText(b, i).c_str(), text, flags)) return i;
  return -1;
}

template <class Box>
int Add(Box& b, std::uint32_t flags, const TEdcAStr& value) {
  // An undefined value or a null text adds an empty entry. With EDC_CfUNIQUE, an entry with the
  // same id and matching text is reused rather than added again.
  const char* text = value.id == EDC_VUDF || !value.val ? "" : value.val;
  if (flags & EDC_CfUNIQUE) {
    int found = Find(b, flags, text, 0, value.id);
    if (found >= 0) return found;
  }
  int i = b.AddString(text);
  // A failed AddString returns a negative index, which is passed back without setting item data.
  if (i >= 0) b.SetItemData(i, std::uint32_t(value.id));
  return i;
}

template <class Box>
void SelectId(Box& b, int id, bool forward) {
  int n = b.GetCount();
  for (int k = 0; k < n; ++k) {
    int i = forward ? k : n - 1 - k;
    if (EntryId(b, i) == id) {
      b.SetSelIndex(i);
      return;
    }
  }
  // When no entry has the id, the last entry holding EDC_VUDF is chosen, searching from the end
  // whatever forward says; if there is none, nothing is selected.
  for (int i = n - 1; i >= 0; --i)
    if (EntryId(b, i) == EDC_VUDF) {
      b.SetSelIndex(i);
      return;
    }
  b.SetSelIndex(-1);
}

template <class Box>
void Select(Box& b, std::uint32_t flags, const TEdcAStr& value) {
  if (value.id != EDC_VVAL) {
    SelectId(b, value.id, true);
    return;
  }
  // A value is looked up by text among the value entries only. If it is not found, a typed combo
  // box shows the text unselected, and other boxes fall back to their undefined entry.
  int i = Find(b, flags, value.val, 0, EDC_VVAL);
  if (i >= 0) b.SetSelIndex(i);
  else if (Typed(b)) ShowTyped(b, value.val);
  else SelectId(b, EDC_VUDF, true);
}

template <class Box>
void Selection(const Box& b, TEdcAStr& value) {
  int i = b.GetSelIndex();
  if (i >= 0) {
    value.Set(EntryId(b, i), EntryText(b, i).c_str());
  } else if (Typed(b)) {
    value.Set(EDC_VVAL, TypedText(b).c_str());
    // Blank typed text counts as undefined.
    if (value.id == EDC_VVAL && value.IsBlank()) value.id = EDC_VUDF;
  } else {
    value.Set(EDC_VUDF, "");
  }
}

template <class Box>
bool Modified(const Box& b, std::uint32_t flags, const TEdcAStr& stored) {
  TEdcLongStr now;
  Selection(b, now);
  if (stored.id == EDC_VVAL) return !(now.id == EDC_VVAL && EdcTextsMatch(now.val, stored.val, flags));
  return now.id != stored.id;
}

template <class Box>
bool Valid(Box& b, TValidator* validator, bool showError) {
  if (!validator) return true;
  TEdcLongStr now;
  Selection(b, now);
  // Ids for special entries always pass. An undefined value is checked as empty text.
  if (now.id != EDC_VUDF && now.id != EDC_VVAL) return true;
  if (validator->IsValid(now.id == EDC_VUDF ? "" : now.val)) return true;
  if (showError) validator->Error(&b);
  return false;
}

template <class Box>
bool Closable(Box& b, TValidator* validator) {
  if (!b.TWindow::CanClose()) return false;
  // Disabled boxes skip validation. An invalid box takes the focus back so the user can correct
  // it.
  if (b.IsWindowEnabled() && !Valid(b, validator, true)) {
    b.SetFocus();
    b.FocusChanged(true);
    return false;
  }
  return true;
}

template <class Box>
unsigned Move(Box& b, TValidator* validator, TEdcLongStr& stored, std::uint32_t flags, void* buffer,
              int direction) {
  if (flags & EDC_CfNOTRANSFER) return 0;
  auto* record = static_cast<TEdcValue*>(buffer);
  if (direction == tdSetData) {
    // A validator with voTransfer converts between the record and the stored text itself, and only
    // the id is copied directly. Without one, the record is a TEdcAStr copied whole.
    if (HasConverter(validator)) {
      stored.id = record->id;
      if (record->id == EDC_VVAL) validator->Transfer(stored.val, buffer, tdSetData);
    } else {
      stored.Assign(*static_cast<TEdcAStr*>(record));
    }
    Select(b, flags, stored);
  } else if (direction == tdGetData && !(flags & EDC_CfNOREAD)) {
    Selection(b, stored);
    if (HasConverter(validator)) {
      record->id = stored.id;
      if (stored.id == EDC_VVAL) validator->Transfer(stored.val, buffer, tdGetData);
    } else {
      static_cast<TEdcAStr*>(record)->Assign(stored);
    }
  }
  return unsigned(record->Size());
}
}  // namespace

// ---- TEdcComboBox

TEdcComboBox::TEdcComboBox(TWindow* parent, int id, int txtLim, std::uint32_t flags)
    : TComboBox(parent, id, unsigned(txtLim)), flags(flags) {
  // stored starts undefined, so IsModified before any transfer compares against an undefined
  // value.
  CDE_ASSERT(txtLim >= SHORTSTRMAX && txtLim <= LONGSTRMAX);
  stored.id = EDC_VUDF;
}

// The box owns its validator.
TEdcComboBox::~TEdcComboBox() { delete validator; }

void TEdcComboBox::SetValidator(TValidator* v) {
  // Passing the current validator again does nothing; otherwise the old validator is deleted.
  if (v == validator) return;
  delete validator;
  validator = v;
}

int TEdcComboBox::AddEntry(const TEdcAStr& value) { return Add(*this, flags, value); }
int TEdcComboBox::FindEntry(const char* text, int start, int id) { return Find(*this, flags, text, start, id); }
void TEdcComboBox::SelectValue(const TEdcAStr& value) { Select(*this, flags, value); }
void TEdcComboBox::SelectById(int id, bool forward) { SelectId(*this, id, forward); }
void TEdcComboBox::GetSelection(TEdcAStr& value) { Selection(*this, value); }
bool TEdcComboBox::IsValid(bool showError) { return Valid(*this, validator, showError); }
bool TEdcComboBox::CanClose() { return Closable(*this, validator); }
bool TEdcComboBox::IsModified() { return Modified(*this, flags, stored); }
unsigned TEdcComboBox::Transfer(void* buffer, int direction) {
  return Move(*this, validator, stored, flags, buffer, direction);
}

// ---- TEdcListBox

TEdcListBox::TEdcListBox(TWindow* parent, int id, std::uint32_t flags) : TListBox(parent, id), flags(flags) {
  // Starts undefined, as the combo box does.
  stored.id = EDC_VUDF;
}

TEdcListBox::~TEdcListBox() { delete validator; }

void TEdcListBox::SetValidator(TValidator* v) {
  if (v == validator) return;
  delete validator;
  validator = v;
}

int TEdcListBox::AddEntry(const TEdcAStr& value) { return Add(*this, flags, value); }
int TEdcListBox::FindEntry(const char* text, int start, int id) { return Find(*this, flags, text, start, id); }
void TEdcListBox::SelectValue(const TEdcAStr& value) { Select(*this, flags, value); }
void TEdcListBox::SelectById(int id, bool forward) { SelectId(*this, id, forward); }
void TEdcListBox::GetSelection(TEdcAStr& value) { Selection(*this, value); }
bool TEdcListBox::IsValid(bool showError) { return Valid(*this, validator, showError); }
bool TEdcListBox::CanClose() { return Closable(*this, validator); }
bool TEdcListBox::IsModified() { return Modified(*this, flags, stored); }
unsigned TEdcListBox::Transfer(void* buffer, int direction) {
  return Move(*this, validator, stored, flags, buffer, direction);
}
