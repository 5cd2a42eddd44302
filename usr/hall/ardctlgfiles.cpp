/*
 * Supplies the factories that the catalogue files call to make their items, and the two files'
 * constructors, which fix each file's layout, name, type and version.
 */
#include "usr/hall/ardctlgfiles.h"

#include "lib/exception.h"
#include "usr/hall/ardairheatertype.h"
#include "usr/hall/ardholetype.h"

namespace {

template <class ITEM>
TEdcCtlgItem* CreateTypedItem(TEdcCtlgItem* from) {
  ITEM* made = nullptr;
  CDE_ENTER(made);
  CDE_TRY {
    made = from != nullptr ? new ITEM(*static_cast<ITEM*>(from)) : new ITEM;
  }
  CDE_POINT;
  // On failure the half-made item is deleted and null is returned.
  CDE_TREAT {
    delete made;
    made = nullptr;
  }
  CDE_DONE;
  return made;
}

}  // namespace

TEdcCtlgItem* CreateHoleTypeItem(TEdcCtlgItem* from) {
  return CreateTypedItem<TArdHoleTypeItem>(from);
}

TEdcCtlgItem* CreateAirHeaterTypeItem(TEdcCtlgItem* from) {
  return CreateTypedItem<TArdAirHeaterTypeItem>(from);
}

TArdHoleTypeFile::TArdHoleTypeFile()
    : TEdcCtlgFile(EDC_CTLG_DIVIDED, ARD_HOLETYPE_FILE, ARD_HOLETYPE_TYPE, ARD_CTLG_VERSION,
                   ARD_CTLG_VERSION) {}

TArdAirHeaterTypeFile::TArdAirHeaterTypeFile()
    : TEdcCtlgFile(EDC_CTLG_SIMPLE, ARD_AIRHEATERTYPE_FILE, ARD_AIRHEATERTYPE_TYPE,
                   ARD_CTLG_VERSION, ARD_CTLG_VERSION) {}
