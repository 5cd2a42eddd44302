/*
 * Binds the simple-list catalogue to the warm-air unit type file and caption, with the catalogue
 * version for both versions. Items are made through CreateAirHeaterTypeItem.
 */
#include "usr/hall/ardairheaterctlg.h"

#include "usr/hall/ardctlgfiles.h"

TArdAirHeaterTypeCatalog::TArdAirHeaterTypeCatalog(TWindow* parent)
    : TEdcCtlgSimpleList(ARD_AIRHEATERTYPE_FILE, ARD_AIRHEATERTYPE_TYPE, ARD_CTLG_VERSION,
                         ARD_CTLG_VERSION, ARD_IDS_AIRHEATERCTLG, parent) {}

TArdAirHeaterTypeCatalog::~TArdAirHeaterTypeCatalog() = default;

TEdcCtlgItem* TArdAirHeaterTypeCatalog::CreateItem(TEdcCtlgItem* from) {
  return CreateAirHeaterTypeItem(from);
}
