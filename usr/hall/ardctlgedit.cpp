/*
 * Routes both catalogue commands through one template that edits a catalogue and then saves it,
 * reporting any failure on the spot.
 */
#include "usr/hall/ardctlgedit.h"

#include "lib/exception.h"
#include "usr/hall/ardairheaterctlg.h"
#include "usr/hall/ardholetypectlg.h"

namespace {

template <class CATALOG>
void EditAndSave() {
  CDE_ENTER();
  CDE_TRY {
    CATALOG catalog(nullptr);
    catalog.Edit(); CDE_CHECK;
    catalog.Save(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_TREAT { CdeTakeAndReport(); }
  CDE_DONE;
}

}  // namespace

void ArdEditHoleTypeCatalog() { EditAndSave<TArdHoleTypeCatalog>(); }

void ArdEditAirHeaterTypeCatalog() { EditAndSave<TArdAirHeaterTypeCatalog>(); }
