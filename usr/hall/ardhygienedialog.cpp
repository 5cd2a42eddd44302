// The working-condition dialog (resource 4505): the work class and the body
// posture, beside the preconditions of the class with its energy output.
#include "usr/framework/edcbutton.h"
#include "usr/framework/edccheck.h"
#include "usr/framework/edcchoicebox.h"
#include "usr/framework/edcdialog.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcstatic.h"
#include "usr/framework/edcvalidator.h"
#include "usr/hall/ardhygieneparams.h"
#include "usr/hall/ardparamdialogs.h"
#include "usr/hall/ardtables.h"

namespace {
// Control ids of resource 4505; IDS_PRECONDITIONS is the string resource that the energy range of
// the selected class is formatted into.
enum : int { IDC_CLASS = 100, IDC_POSTURE = 101, IDC_PRECONDITIONS = 102, IDC_PICTURE = 103,
             IDS_PRECONDITIONS = 4601 };
}  // namespace

class TArdHygieneDialog : public TEdcDialog {
 public:
  explicit TArdHygieneDialog(TArdHygieneParams* params) : TEdcDialog(4505, nullptr) {
    classBox = new TEdcComboBox(this, IDC_CLASS, SHORTSTRMAX, 0);
    classBox->SetValidator(new TEdcValueValidator(false));
    postureBox = new TEdcComboBox(this, IDC_POSTURE, SHORTSTRMAX, 0);
    postureBox->SetValidator(new TEdcValueValidator(false));
    preconditions = new TEdcStatic(this, IDC_PRECONDITIONS, 0);
    new TEdcStatic(this, IDC_PICTURE, 4550);
    SetTransferBuffer(params);
  }

 protected:
  // A null sender first fills both lists. A null sender or the class box then rewrites the
  // preconditions text for the class now selected, so a change of posture leaves that text as it
  // is.
  void Changed(HWND from) override {
    if (from == nullptr) {
      // Work classes 0 to 5 and postures 1 and 2, the id ranges that TArdHygieneParams documents.
      Fill(classBox, WorkClassName, 0, 5);
      Fill(postureBox, PostureName, 1, 2);
    }
    if (from == nullptr || from == classBox->GetHandle()) {
      TEdcShortStr workClass;
      classBox->GetSelection(workClass);
      char range[SHORTSTRMAX];
      WorkClassEnergyRange(range, workClass.id, sizeof range);
      TEdcLongStr text;
      text.PrintfRes(EDC_VVAL, IDS_PRECONDITIONS, range);
      preconditions->SetText(text.val);
    }
  }

 private:
  // Adds one entry for each code from first to last inclusive; the entry's id is the code and its
  // text comes from the name function. ClearList runs first, so filling again does not duplicate
  // entries.
  static void Fill(TEdcComboBox* box, void (*name)(char*, int, int), int first, int last) {
    box->ClearList();
    for (int code = first; code <= last; ++code) {
      char text[SHORTSTRMAX];
      name(text, code, sizeof text);
      TEdcShortStr entry;
      entry.Set(code, text);
      box->AddEntry(entry);
    }
    box->ShowStored();
  }

  TEdcComboBox* classBox;
  TEdcComboBox* postureBox;
  TEdcStatic* preconditions;
};

// Returns Execute's result. The params record is the transfer buffer, so it must outlive this
// call.
int RunHygieneDialog(TArdHygieneParams* params) {
  TArdHygieneDialog dialog(params);
  return dialog.Execute();
}
