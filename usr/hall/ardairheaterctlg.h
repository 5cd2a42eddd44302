// The warm-air unit type catalogue: a list of types in ".TvAgreg" of the
// catalogue directory.
#pragma once
#include "usr/framework/edcctlgsimple.h"
#include "usr/hall/ardairheatertypedlg.h"

enum : int { ARD_IDS_AIRHEATERCTLG = 2520 };  // the window's caption

// One use: built, one mode run (Select, or Edit then Save), destroyed.
class TArdAirHeaterTypeCatalog : public TEdcCtlgSimpleList {
 public:
  // parent owns the catalogue window; null: the main window.
  explicit TArdAirHeaterTypeCatalog(TWindow* parent);
  ~TArdAirHeaterTypeCatalog() override;

 protected:
  TEdcCtlgItem* CreateItem(TEdcCtlgItem* from) override;
  TEdcDialog* GetItemDialog() override { return &itemDialog; }

 private:
  TArdAirHeaterTypeDialog itemDialog;
};
