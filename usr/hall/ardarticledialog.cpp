// The introduction (resource 3500) and conclusion (3501) dialogs and the two
// functions that edit the hall's texts with them.
#include "usr/hall/ardarticledialog.h"

#include <cstddef>
#include <cstdio>

#include "ker/emtext.h"
#include "lib/exception.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcdialog.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcedit.h"
#include "usr/framework/edcstatic.h"
#include "usr/framework/edcvalidator.h"
#include "usr/hall/ardedit.h"
#include "usr/hall/ardtextparams.h"

namespace {

constexpr int kPicture = 3510;

// Control 100 in both dialogs is the heading edit, limited to LONGSTRMAX characters and given a
// value validator.
void HeadingEdit(TEdcDialog* dialog) {
  (new TEdcEdit(dialog, 100, LONGSTRMAX, 0))->SetValidator(new TEdcValueValidator(false));
}

class TArdArticleDialog : public TEdcDialog {
 public:
  // Controls 100 and 101 edit the heading and the text. SetTransferBuffer ties the dialog to
  // params, which the caller reads after Execute.
  explicit TArdArticleDialog(TArdArticleParams* params) : TEdcDialog(3500, nullptr) {
    HeadingEdit(this);
    new TEdcEdit(this, 101, LONGSTRMAX, 0);
    new TEdcStatic(this, 102, kPicture);
    SetTransferBuffer(params);
  }
};

class TArdConclusionDialog : public TEdcDialog {
 public:
  // The conclusion adds a larger text edit of ARD_LARGESTRMAX at 101 and the author at 102, so its
  // picture control moves to 103.
  explicit TArdConclusionDialog(TArdConclusionParams* params) : TEdcDialog(3501, nullptr) {
    HeadingEdit(this);
    new TArdEdit(this, 101, ARD_LARGESTRMAX);
    new TEdcEdit(this, 102, SHORTSTRMAX, 0);
    new TEdcStatic(this, 103, kPicture);
    SetTransferBuffer(params);
  }
};

// The value's text into the record's field, cut to fit.
template <std::size_t N>
void CopyBack(char (&field)[N], const TEdcAStr& value) {
  // snprintf with "%s" bounds the copy to N-1 characters and terminates it. An undefined value or
  // a null text leaves the field empty.
  std::snprintf(field, N, "%s", value.id == EDC_VVAL && value.val != nullptr ? value.val : "");
}

// The texts changed: the report is rebuilt and the document marked modified.
void TextsChanged() {
  TEdcDocument* doc = GetAppDocument();
  doc->MarkObsolete(EDC_RECALC);
  doc->SetModified();
}

}  // namespace

void EditIntroduction(EmARTICLE* articObj) {
  CDE_ASSERT(articObj != NULL);
  TArdArticleParams params;
  params.heading.Set(EDC_VVAL, articObj->heading);
  params.text.Set(EDC_VVAL, articObj->text);
  TArdArticleDialog dialog(&params);
  // On cancel the record stays untouched: params are copied back only after OK, and only then is
  // the report rebuilt.
  if (dialog.Execute() != IDOK) return;
  CopyBack(articObj->heading, params.heading);
  CopyBack(articObj->text, params.text);
  TextsChanged();
}

void EditConclusion(EmCONCL* conclObj) {
  CDE_ASSERT(conclObj != NULL);
  TArdConclusionParams params;
  params.heading.Set(EDC_VVAL, conclObj->head);
  params.text.Set(EDC_VVAL, conclObj->text);
  params.author.Set(EDC_VVAL, conclObj->author);
  TArdConclusionDialog dialog(&params);
  if (dialog.Execute() != IDOK) return;
  CopyBack(conclObj->head, params.heading);
  CopyBack(conclObj->text, params.text);
  CopyBack(conclObj->author, params.author);
  TextsChanged();
}
