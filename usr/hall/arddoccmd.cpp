// The hall document's own commands and their enabling.
#include <unistd.h>

#include <cstdio>

#include "ker/emroom.h"
#include "lib/charstr.h"
#include "lib/path.h"
#include "platform/cmdenabler.h"
#include "platform/msgbox.h"
#include "platform/shell.h"
#include "usr/framework/edcdevice.h"
#include "usr/hall/ardarticledialog.h"
#include "usr/hall/arddoc.h"

namespace {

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

}  // namespace

const char* ProgramFilePath(const char* name) {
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

void TArdDoc::ShowHelpTopics() {
  char viewer[256], helpFile[256];
  StrCopy(viewer, ProgramFilePath("Winhlp32.exe"), sizeof viewer);
  StrCopy(helpFile, ProgramFilePath("Ardenta.hlp"), sizeof helpFile);
  const int result = ShellExecuteProgram(viewer, helpFile);
  if (result > 32) return;
  char text[64];
  std::snprintf(text, sizeof text, "Cannot start Winhlp32 viewer (%d)", result);
  MessageBox(this, text, "Unexpected situation", MB_OK | MB_ICONEXCLAMATION);
}

// The system's context help does not exist here; both commands stay disabled.
void TArdDoc::ShowHelpProcedure() {}
void TArdDoc::ShowHelpAbout() {}

bool TArdDoc::ProcessCommand(int id) {
  if (TEdcDocument::ProcessCommand(id)) return true;
  switch (id) {
    case CM_ARDINTRO: EditIntroductionText(); return true;
    case CM_ARDCONCL: EditConclusionText(); return true;
    case CM_ARDHELP: ShowHelpTopics(); return true;
    case CM_ARDHELPPROC: ShowHelpProcedure(); return true;
    case CM_ARDHELPABOUT: ShowHelpAbout(); return true;
    case CM_ARDUPDATE: PostCommand(CM_EDCUPDATE); return true;
    case CM_ARDMAKERPDF: OpenPdfFile(this, ProgramFilePath("Korvel.pdf")); return true;
    case CM_ARDAIRHEATERS: return true;
    default: return false;
  }
}

void TArdDoc::EnableCommand(TCommandEnabler& enabler) {
  TEdcDocument::EnableCommand(enabler);
  if (enabler.GetHandled()) return;
  switch (int(enabler.GetId())) {
    case CM_ARDINTRO:
    case CM_ARDCONCL:
      enabler.Enable(room != nullptr);
      break;
    case CM_ARDHELP:
      enabler.Enable(true);
      break;
    case CM_ARDAIRHEATERS:
    case CM_ARDHELPPROC:
    case CM_ARDHELPABOUT:
      enabler.Enable(false);
      break;
    case CM_ARDUPDATE:
      enabler.Enable(GetPath() != nullptr);
      break;
    case CM_ARDMAKERPDF:
      enabler.Enable(access(ProgramFilePath("Korvel.pdf"), F_OK) == 0);
      break;
    default:
      break;
  }
}
