// The simple catalogue: a file-backed list of items that is at once the modal
// dialog (22010) in which the user picks an item (Select) or adds, changes and
// removes items (Edit). A concrete catalogue names its file, type, versions and
// caption, creates its items and supplies the dialog that edits one item.
#pragma once
#include <vector>

#include "usr/framework/edcctlgfile.h"
#include "usr/framework/edcctlglist.h"
#include "usr/framework/edcdialog.h"

class TEdcButton;
class TEdcListBox;
class TEdcStatic;

enum : int { EDC_IDD_CTLGSIMPLE = 22010 };

class TEdcCtlgSimpleList : public TEdcCtlgFile, public TEdcDialog {
 public:
  // The file is name.ext in the catalogue directory (SetCatalogDir); captionResId
  // is the string of the dialog's caption (0: the resource's own); parent owns
  // the dialog (null: the main window).
  TEdcCtlgSimpleList(const char* name, const char* type, int saveVer, int loadVer,
                     int captionResId, TWindow* parent);
  ~TEdcCtlgSimpleList() override;

  // Lets the user pick an item; null after Cancel, without a selection or
  // without a catalogue. The item stays the catalogue's. A load failure stays
  // pending for the caller and the dialog is not shown.
  TEdcCtlgItem* Select();
  // Lets the user maintain the catalogue; the caller saves afterwards.
  void Edit();
  // The first item whose name matches (exact: equal; else ignoring case and
  // blanks), never exclude; null while the catalogue is not loaded.
  TEdcCtlgItem* FindItem(const char* name, bool exact, TEdcCtlgItem* exclude);

 protected:
  // A new item of the concrete class: a copy of from's name and data (never its
  // membership), or empty for null. Guarded: null with the exception pending.
  TEdcCtlgItem* CreateItem(TEdcCtlgItem* from) override = 0;
  // The dialog that edits one item's data record; owned by the subclass for its
  // lifetime. The catalogue sets its transfer buffer and parent for each edit.
  virtual TEdcDialog* GetItemDialog() = 0;

  void Command(int id) override;
  void Changed(HWND control) override;
  void Activated(HWND control) override;
  TWindow* MessageOwner() override;

 private:
  void AddItem();
  void ModifyItem();
  void RemoveItem();
  TEdcCtlgItem* SelectedItem();
  bool EditCatalogItem(TEdcCtlgItem*& item);
  void RefillCatalogList(TEdcCtlgPick pick, TEdcCtlgItem* chosen = nullptr);

  TEdcListBox* list;
  TEdcStatic* label;
  TEdcButton* addButton;
  TEdcButton* changeButton;
  TEdcButton* removeButton;
  TEdcButton* closeButton;
  TEdcButton* okButton;
  TEdcButton* cancelButton;
  TEdcStatic* picture;
  std::vector<TEdcCtlgEntry> shown;  // the list's entries, by their ids
  bool editMode = false;
  int captionResId;
};
