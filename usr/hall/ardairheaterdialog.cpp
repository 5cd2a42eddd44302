/*
 * Runs the warm-air unit dialog over a working copy named shown. The start call to Changed loads
 * the caller's record, Remove and Change alter shown, and only OK copies it back. Each change
 * re-describes shown, and Remove is enabled only while a type is held.
 */
#include "usr/hall/ardairheaterdialog.h"

#include "lib/exception.h"
#include "usr/framework/edcbutton.h"
#include "usr/framework/edcstatic.h"
#include "usr/hall/ardairheaterctlg.h"
#include "usr/hall/ardairheaterdesc.h"
#include "usr/hall/ardairheatertype.h"

namespace {
enum : int {
  IDC_DESCRIPTION = 100,
  IDC_REMOVE = 101,
  IDC_CHANGE = 102,
  IDC_PICTURE = 103,
  IDB_AIRHEATER = 2530,
};
}  // namespace

TArdAirHeaterDialog::TArdAirHeaterDialog(TArdAirHeaterTypeParams* params)
    : TEdcDialog(ARD_IDD_AIRHEATER, nullptr), params(params) {
  description = new TEdcStatic(this, IDC_DESCRIPTION);
  removeButton = new TEdcButton(this, IDC_REMOVE);
  okButton = new TEdcButton(this, IDOK);
  // No pointer is kept to the picture; it is never touched after construction.
  new TEdcStatic(this, IDC_PICTURE, IDB_AIRHEATER);
}

void TArdAirHeaterDialog::Changed(HWND control) {
  // Only the call without a control, made at the start, loads the record; control notifications
  // are ignored.
  if (control != nullptr) return;
  shown.CopyValues(*params);
  DescribeAirHeaterType();
}

void TArdAirHeaterDialog::Command(int id) {
  CDE_ENTER();
  CDE_TRY {
    switch (id) {
      case IDOK:
        params->CopyValues(shown);
        Close(IDOK, true);
        break;
      case IDCANCEL:
        Close(IDCANCEL, true);
        break;
      case IDC_REMOVE:
        shown.Reset();
        // Focus moves to OK before the description disables the Remove button, which would
        // otherwise still hold the focus.
        okButton->SetFocus();
        DescribeAirHeaterType();
        break;
      case IDC_CHANGE:
        ChooseType(); CDE_CHECK;
        break;
      default:
        break;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TArdAirHeaterDialog::ChooseType() {
  CDE_ENTER();
  CDE_TRY {
    TArdAirHeaterTypeCatalog catalog(this);
    TEdcCtlgItem* item = catalog.Select(); CDE_CHECK;
    if (item != nullptr) {
      // Select gives null when nothing is chosen. The cast holds because this catalogue's
      // CreateItem makes type items.
      shown.CopyValues(static_cast<TArdAirHeaterTypeItem*>(item)->data);
      okButton->SetFocus();
      DescribeAirHeaterType();
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TArdAirHeaterDialog::DescribeAirHeaterType() {
  char text[ARD_AIRHEATERDESC_MAX];
  // The buffer fits 384 characters and the end. The returned flag enables Remove only when a type
  // is shown.
  removeButton->EnableWindow(::DescribeAirHeaterType(shown, text, sizeof text));
  description->SetText(text);
}

int RunAirHeaterDialog(TArdAirHeaterTypeParams* params) {
  TArdAirHeaterDialog dialog(params);
  return dialog.Execute();
}
