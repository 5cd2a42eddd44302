// The zoom dialog: the presets of the view as a list of "name (p%)" lines in a
// drop-down combo box whose edit field also takes a typed percentage.
#pragma once
#include "platform/dialog.h"
#include "usr/framework/edczoom.h"

class TComboBox;

enum : int { EDC_IDD_ZOOM = 20100, EDC_IDC_ZOOMLIST = 100 };

class TEdcZoomDialog : public TDialog {
 public:
  explicit TEdcZoomDialog(TWindow* parent);
  // Runs the dialog on the presets; on OK the choice goes back into them and
  // the result is true.
  bool Execute(TEdcZoomPresets& presets);
  using TDialog::Execute;

 protected:
  bool DialogFunction(unsigned msg, WPARAM wParam, LPARAM lParam) override;
  void CmOk() override;

 private:
  TEdcZoomChoice choice;
  TComboBox* combo;  // owned by the dialog
};
