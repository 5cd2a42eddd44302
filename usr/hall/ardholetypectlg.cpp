/*
 * Opens the building-element catalogue file with its type and version, and makes each new or
 * copied item through CreateHoleTypeItem.
 */
#include "usr/hall/ardholetypectlg.h"

#include "usr/hall/ardctlgfiles.h"

TArdHoleTypeCatalog::TArdHoleTypeCatalog(TWindow* parent)
    : TEdcCtlgDividedList(ARD_HOLETYPE_FILE, ARD_HOLETYPE_TYPE, ARD_CTLG_VERSION, ARD_CTLG_VERSION,
                          ARD_IDS_HOLETYPECTLG, parent) {}

TArdHoleTypeCatalog::~TArdHoleTypeCatalog() = default;

TEdcCtlgItem* TArdHoleTypeCatalog::CreateItem(TEdcCtlgItem* from) { return CreateHoleTypeItem(from); }
