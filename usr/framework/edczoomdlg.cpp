/*
 * A modal zoom dialog over a preset list. Execute turns the presets into a choice. WM_INITDIALOG
 * fills the combo box from that choice, and CmOk reads the selection or the typed text back. Only
 * when the dialog ends with OK does the choice go back into the presets.
 */
#include "usr/framework/edczoomdlg.h"

#include "platform/combobox.h"

TEdcZoomDialog::TEdcZoomDialog(TWindow* parent)
    : TDialog(parent, EDC_IDD_ZOOM), combo(new TComboBox(this, EDC_IDC_ZOOMLIST, 32)) {}

bool TEdcZoomDialog::Execute(TEdcZoomPresets& presets) {
  // The choice must be set before TDialog::Execute, because the WM_INITDIALOG handler fills the
  // combo box from it.
  choice = ZoomChoiceFrom(presets);
  if (TDialog::Execute() != IDOK) return false;
  ZoomChoiceTo(presets, choice);
  return true;
}

bool TEdcZoomDialog::DialogFunction(unsigned msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    combo->ClearList();
    for (const std::string& item : choice.items) combo->AddString(item.c_str());
    // A negative index means no preset matched, so the stored text goes into the edit field
    // instead.
    if (choice.selIndex >= 0) combo->SetSelIndex(choice.selIndex);
    else combo->SetText(choice.selText.c_str());
  }
  return TDialog::DialogFunction(msg, wParam, lParam);
}

// A typed text leaves the list without a selection; it is read as the custom percentage.
void TEdcZoomDialog::CmOk() {
  choice.selIndex = combo->GetSelIndex();
  choice.selText = combo->GetText();
  TDialog::CmOk();
}
