#include "usr/hall/ardstartup.h"
#include "lib/exception.h"
#include "lib/message.h"
#include "usr/framework/edcres.h"

namespace {
// Shows string id, with the kind's argument text (if any) for its %s.
void ShowKindText(int id, CdeXKIND kind) {
  const char* arg = CdeXArg(kind);
  ShowMessage(LoadResString(id), arg ? arg : "");
}
}  // namespace

void ShowExceptionMessage() {
  CDE_MATCH(XALLOC) { ShowKindText(1010, XALLOC); }
  CDE_MATCH(XLIMIT) { ShowKindText(1011, XLIMIT); }
  CDE_MATCH(XCDE_INVOLVED) { ShowKindText(1012, XCDE_INVOLVED); }
  CDE_MATCH(XFFOUND) { ShowKindText(1013, XFFOUND); }
  CDE_MATCH(XFOPEN) { ShowKindText(1014, XFOPEN); }
  CDE_MATCH(XFCREATE) { ShowKindText(1015, XFCREATE); }
  CDE_MATCH(XFREAD) { ShowKindText(1016, XFREAD); }
  CDE_MATCH(XFWRITE) { ShowKindText(1017, XFWRITE); }
  CDE_MATCH(XDCREATE) { ShowKindText(1018, XDCREATE); }
  // The free text is the message; a leading "!" keeps its meaning, but the
  // text is never used as a format.
  CDE_MATCH(XGENERAL) {
    const char* text = CdeXArg(XGENERAL);
    if (text[0] == '!') ShowMessage("!%s", text + 1);
    else ShowMessage("%s", text);
  }
  CDE_OTHERWISE { ShowKindText(1019, CdeXs.treated); }
}
