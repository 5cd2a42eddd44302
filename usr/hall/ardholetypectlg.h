// The building-element catalogue: groups of elements, each a name and a
// heat-transfer coefficient, in ".StavPrv" of the catalogue directory.
#pragma once
#include "usr/framework/edcctlgdivided.h"
#include "usr/hall/ardholetypedlg.h"

enum : int { ARD_IDS_HOLETYPECTLG = 3100 };  // the window's caption

// One use: built, one mode run (Select, or Edit then Save), destroyed.
class TArdHoleTypeCatalog : public TEdcCtlgDividedList {
 public:
  // parent owns the catalogue window; null: the main window.
  explicit TArdHoleTypeCatalog(TWindow* parent);
  ~TArdHoleTypeCatalog() override;

 protected:
  TEdcCtlgItem* CreateItem(TEdcCtlgItem* from) override;
  TEdcDialog* GetItemDialog() override { return &itemDialog; }

 private:
  TArdHoleTypeDialog itemDialog;
};
