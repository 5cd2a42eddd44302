// The hall document's own commands and their enabling.
#include <unistd.h>

#include <cstdio>

#include "lib/path.h"
#include "platform/cmdenabler.h"
#include "platform/msgbox.h"
#include "usr/framework/edcdevice.h"
#include "usr/hall/ardarticledialog.h"
#include "usr/hall/arddoc.h"
#include "ker/emroom.h"

namespace {

enum : int {
  CM_ARDINTRO = 1503,
  CM_ARDELEMENTS = 1511,
  CM_ARDHELP = 1517,
  CM_ARDAIRHEATERS = 1513,
  CM_ARDHELPPROC = 1519,
  CM_ARDHELPABOUT = 1521,
  CM_ARDUPDATE = 1525,
  CM_ARDCONCL = 1527,
  CM_ARDMAKERPDF = 1529,
};

// The help viewer is a Windows program that this system cannot start: the
// command ends as it does where the viewer is missing (the shell's "file not
// found").
void ShowHelpTopics(TWindow* owner) {
  constexpr int kFileNotFound = 2;
  char text[64];
  std::snprintf(text, sizeof text, "Cannot start Winhlp32 viewer (%d)", kFileNotFound);
  MessageBox(owner, text, "Unexpected situation", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

const char* ProgramFilePath(const char* name) {
  static CdePATH path;
  path = CdeGetProgramDir();
  path.AddName(name);
  return path;
}

bool TArdDoc::ProcessCommand(int id) {
  if (TEdcDocument::ProcessCommand(id)) return true;
  switch (id) {
    case CM_ARDINTRO:
      if (room != nullptr) EditIntroduction(&room->Article());
      return true;
    case CM_ARDCONCL:
      if (room != nullptr) EditConclusion(&room->Conclusion());
      return true;
    case CM_ARDHELP:
      ShowHelpTopics(this);
      return true;
    case CM_ARDUPDATE:
      PostCommand(CM_EDCUPDATE);
      return true;
    case CM_ARDMAKERPDF:
      OpenPdfFile(this, ProgramFilePath("Korvel.pdf"));
      return true;
    case CM_ARDAIRHEATERS:
    case CM_ARDHELPPROC:
    case CM_ARDHELPABOUT:
      return true;
    default:
      return false;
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
