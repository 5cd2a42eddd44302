// The hall's two catalogue files without their windows: the building elements
// (".StavPrv", a divided catalogue of type "TEMPHOLE/ARC") and the warm-air unit
// types (".TvAgreg", a simple catalogue of type "AIRHEATER/ARC"), both of version
// 1, with their item factories. The catalogue windows, the build's seed writer and
// the checks of shipped files share them.
#pragma once
#include "usr/framework/edcctlgfile.h"

inline constexpr char ARD_HOLETYPE_FILE[] = ".StavPrv";
inline constexpr char ARD_HOLETYPE_TYPE[] = "TEMPHOLE/ARC";
inline constexpr char ARD_AIRHEATERTYPE_FILE[] = ".TvAgreg";
inline constexpr char ARD_AIRHEATERTYPE_TYPE[] = "AIRHEATER/ARC";
inline constexpr int ARD_CTLG_VERSION = 1;

// Guarded factories: a new item, empty or a free copy of from (an item of the same
// class); null with the exception pending when it cannot be made.
TEdcCtlgItem* CreateHoleTypeItem(TEdcCtlgItem* from);
TEdcCtlgItem* CreateAirHeaterTypeItem(TEdcCtlgItem* from);

class TArdHoleTypeFile : public TEdcCtlgFile {
 public:
  TArdHoleTypeFile();
  // An empty catalogue that Save writes.
  void StartNew() { loaded = true; }

 protected:
  TEdcCtlgItem* CreateItem(TEdcCtlgItem* from) override { return CreateHoleTypeItem(from); }
};

class TArdAirHeaterTypeFile : public TEdcCtlgFile {
 public:
  TArdAirHeaterTypeFile();
  void StartNew() { loaded = true; }

 protected:
  TEdcCtlgItem* CreateItem(TEdcCtlgItem* from) override { return CreateAirHeaterTypeItem(from); }
};
