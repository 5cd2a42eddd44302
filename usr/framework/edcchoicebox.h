// Choice boxes bound to one text value of the dialog's record: the combo box
// and the list box. Each entry pairs a text with an id (the item's data word),
// so a choice is stored as an entry id (0 and above, or EDC_VNUL) or, typed
// into a combo's edit part, as a text (EDC_VVAL).
#pragma once
#include "platform/combobox.h"
#include "platform/listbox.h"
#include "usr/framework/edcctlflags.h"
#include "usr/framework/edcvalue.h"

class TValidator;

class TEdcComboBox : public TComboBox {
 public:
  // txtLim: 32..256, the text limit of the edit part including the zero.
  TEdcComboBox(TWindow* parent, int id, int txtLim, std::uint32_t flags = 0);
  ~TEdcComboBox() override;

  void SetFlags(std::uint32_t f) { flags = f; }
  std::uint32_t GetFlags() const { return flags; }
  // The box owns its validator: a new one deletes the previous one.
  void SetValidator(TValidator* v);
  TValidator* GetValidator() const { return validator; }

  // The index of the new (or, with EDC_CfUNIQUE, the equal) entry, or the
  // list's negative error code.
  int AddEntry(const TEdcAStr& value);
  // The first index from start on whose id is id (-1: any) and whose text
  // matches; -1 when none.
  int FindEntry(const char* text, int start, int id);
  void SelectValue(const TEdcAStr& value);
  // Forward: the first entry with the id, else the last. None: the last entry
  // of id EDC_VUDF, else no selection.
  void SelectById(int id, bool forward = true);
  void GetSelection(TEdcAStr& value);
  bool IsValid(bool showError);
  bool CanClose() override;

  unsigned Transfer(void* buffer, int direction) override;
  void ShowStored() { SelectValue(stored); }
  bool IsModified();
  const TEdcLongStr& GetStored() const { return stored; }

 private:
  TValidator* validator = nullptr;
  TEdcLongStr stored;
  std::uint32_t flags;
};

class TEdcListBox : public TListBox {
 public:
  TEdcListBox(TWindow* parent, int id, std::uint32_t flags = 0);
  ~TEdcListBox() override;

  void SetFlags(std::uint32_t f) { flags = f; }
  std::uint32_t GetFlags() const { return flags; }
  void SetValidator(TValidator* v);
  TValidator* GetValidator() const { return validator; }

  int AddEntry(const TEdcAStr& value);
  int FindEntry(const char* text, int start, int id);
  void SelectValue(const TEdcAStr& value);
  void SelectById(int id, bool forward = true);
  void GetSelection(TEdcAStr& value);
  bool IsValid(bool showError);
  bool CanClose() override;

  unsigned Transfer(void* buffer, int direction) override;
  void ShowStored() { SelectValue(stored); }
  bool IsModified();
  const TEdcLongStr& GetStored() const { return stored; }

 private:
  TValidator* validator = nullptr;
  TEdcLongStr stored;
  std::uint32_t flags;
};
