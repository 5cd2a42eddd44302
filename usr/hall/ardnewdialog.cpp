// The new-hall dialog (resource 4500): the length, width and height of a new hall,
// each at least 1 m.
#include "ker/emreal.h"
#include "usr/framework/edcbutton.h"
#include "usr/framework/edccheck.h"
#include "usr/framework/edcchoicebox.h"
#include "usr/framework/edcdialog.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcstatic.h"
#include "usr/framework/edcvalidator.h"
#include "usr/hall/ardnewparams.h"
#include "usr/hall/ardupdatedialog.h"

class TArdNewDialog : public TEdcDialog {
 public:
  explicit TArdNewDialog(TArdNewParams* params) : TEdcDialog(4500, nullptr) {
    // At most what a hall document holds (ker/emreal.h), so that the hall can be saved.
    for (int id : {100, 101, 102}) {
      auto* edit = new TEdcEdit(this, id, SHORTSTRMAX, 0);
      edit->SetValidator(new TEdcFloatValidator(1.0, EM_LENGTH.hi, false, nullptr));
    }
    new TEdcStatic(this, 103, 4550);
    SetTransferBuffer(params);
  }
};

int RunNewDialog(TArdNewParams* params) {
  TArdNewDialog dialog(params);
  return dialog.Execute();
}
