// The hall document's own commands and their enabling.
#include <unistd.h>

#include <cstdio>

#include "ker/emroom.h"
#include "lib/charstr.h"
#include "lib/path.h"
#include "platform/cmdenabler.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "platform/sysfile.h"
#include "usr/framework/edcdevice.h"
#include "lib/exception.h"
#include "usr/hall/ardarticledialog.h"
#include "usr/hall/ardctlgedit.h"
#include "usr/hall/arddoc.h"
#include "usr/hall/ardenergyparams.h"
#include "usr/hall/ardhygieneparams.h"
#include "usr/hall/ardinsulationparams.h"
#include "usr/hall/ardparamdialogs.h"
#include "usr/hall/ardperiodparams.h"

namespace {

// The hall menu's command ids, handled in ProcessCommand and enabled in EnableCommand.
enum : int {
  CM_ARDINTRO = 1503,
  CM_ARDPERIOD = 1505,
  CM_ARDCONSTRUCTION = 1507,
  CM_ARDHEATSOURCES = 1509,
  CM_ARDELEMENTS = 1511,
  CM_ARDAIRHEATERS = 1513,
  CM_ARDHELP = 1517,
  CM_ARDHELPPROC = 1519,
  CM_ARDHELPABOUT = 1521,
  CM_ARDWORKCOND = 1523,
  CM_ARDUPDATE = 1525,
  CM_ARDCONCL = 1527,
  CM_ARDMAKERPDF = 1529,
};

// The parameter dialogs' protocol: with a hall open, the record is loaded from
// the hall's parameters and the dialog runs; after OK the record's defined values
// are stored, the report is rebuilt and the document marked modified. A failing
// transfer leaves at once, its exception passed on.
template <class Params, class Run>
void EditInfo(TArdDoc& doc, bool (*transfer)(Params&, int, EmINFO*), Run run) {
  Params params;
  // Without a hall, the command does nothing.
  if (doc.room == nullptr) return;
  EmINFO* info = &doc.room->Info();
  CDE_ENTER();
  // Transfer mode 1 loads the record from info, and mode 2 stores it back only after OK.
  CDE_TRY {
    transfer(params, 1, info);
    CDE_CHECK;
    if (run(&params, info) != IDOK) return;
    transfer(params, 2, info);
    CDE_CHECK;
    doc.MarkObsolete(EDC_RECALC);
    doc.SetModified();
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

}  // namespace

const char* ProgramFilePath(const char* name) {
  // A single static path, so ShowHelpTopics copies each result before its next call.
  static CdePATH path;
  path = CdeGetProgramDir();
  path.AddName(name);
  return path;
}

void TArdDoc::EditIntroductionText() {
  if (room != nullptr) EditIntroduction(&room->Article());
}

void TArdDoc::EditConclusionText() {
  if (room != nullptr) EditConclusion(&room->Conclusion());
}

void TArdDoc::EditHeatingPeriod() {
  // The period, energy and hygiene dialogs take only the record, so lambdas fit them to the Run
  // form that also passes info; RunInsulationDialog takes both directly.
  EditInfo(*this, TransferPeriod, [](TArdPeriodParams* p, EmINFO*) { return RunPeriodDialog(p); });
}

void TArdDoc::EditConstruction() { EditInfo(*this, TransferInsulation, RunInsulationDialog); }

void TArdDoc::EditHeatSources() {
  EditInfo(*this, TransferEnergy, [](TArdEnergyParams* p, EmINFO*) { return RunEnergyDialog(p); });
}

void TArdDoc::EditWorkConditions() {
  EditInfo(*this, TransferHygiene, [](TArdHygieneParams* p, EmINFO*) { return RunHygieneDialog(p); });
}

void TArdDoc::ShowHelpTopics() {
  char viewer[256], helpFile[256];
  StrCopy(viewer, ProgramFilePath("Winhlp32.exe"), sizeof viewer);
  StrCopy(helpFile, ProgramFilePath("Ardenta.hlp"), sizeof helpFile);
  const int result = ShellExecuteProgram(viewer, helpFile);
  // The result counts as started only above 32; any other value is shown as its number.
  if (result > 32) return;
  char text[64];
  // 64 bytes hold the message with any int: the fixed text is 30 characters, plus at most 11 for
  // the number and the closing parenthesis.
  std::snprintf(text, sizeof text, "Cannot start Winhlp32 viewer (%d)", result);
  MessageBox(this, text, "Unexpected situation", MB_OK | MB_ICONEXCLAMATION);
}

// The system's context help does not exist here; both commands stay disabled.
void TArdDoc::ShowHelpProcedure() {}
void TArdDoc::ShowHelpAbout() {}

bool TArdDoc::ProcessCommand(int id) {
  // The framework's commands come first, and only the ids it leaves unhandled reach the hall's
  // switch.
  if (TEdcDocument::ProcessCommand(id)) return true;
  switch (id) {
    case CM_ARDINTRO: EditIntroductionText(); return true;
    case CM_ARDPERIOD: EditHeatingPeriod(); return true;
    case CM_ARDCONSTRUCTION: EditConstruction(); return true;
    case CM_ARDHEATSOURCES: EditHeatSources(); return true;
    case CM_ARDWORKCOND: EditWorkConditions(); return true;
    case CM_ARDCONCL: EditConclusionText(); return true;
    case CM_ARDHELP: ShowHelpTopics(); return true;
    case CM_ARDHELPPROC: ShowHelpProcedure(); return true;
    case CM_ARDHELPABOUT: ShowHelpAbout(); return true;
    // The update command is forwarded as the framework's CM_EDCUPDATE and posted, not run here.
    case CM_ARDUPDATE: PostCommand(CM_EDCUPDATE); return true;
    case CM_ARDMAKERPDF: OpenPdfFile(this, ProgramFilePath("Korvel.pdf")); return true;
    case CM_ARDELEMENTS: ArdEditHoleTypeCatalog(); return true;
    case CM_ARDAIRHEATERS: ArdEditAirHeaterTypeCatalog(); return true;
    default: return false;
  }
}

void TArdDoc::EnableCommand(TCommandEnabler& enabler) {
  TEdcDocument::EnableCommand(enabler);
  // An id that the framework has already settled is left as it is.
  if (enabler.GetHandled()) return;
  switch (int(enabler.GetId())) {
    case CM_ARDINTRO:
    case CM_ARDPERIOD:
    case CM_ARDCONSTRUCTION:
    case CM_ARDHEATSOURCES:
    case CM_ARDWORKCOND:
    case CM_ARDCONCL:
      // The hall commands need an open hall, matching their own null checks.
      enabler.Enable(room != nullptr);
      break;
    case CM_ARDHELP:
    case CM_ARDELEMENTS:
      enabler.Enable(true);
      break;
    case CM_ARDAIRHEATERS:
    case CM_ARDHELPPROC:
    case CM_ARDHELPABOUT:
      enabler.Enable(false);
      break;
    case CM_ARDUPDATE:
      // Update needs a document saved under a path.
      enabler.Enable(GetPath() != nullptr);
      break;
    case CM_ARDMAKERPDF:
      // The PDF command is enabled only while the file exists in the program directory, checked on
      // every enabling pass.
      enabler.Enable(SysAccess(ProgramFilePath("Korvel.pdf"), F_OK) == 0);
      break;
    default:
      break;
  }
}
