// TEMPORARY: stands in for the dialogs that the hall library does not hold yet,
// so that the program links; each says that it is not available and cancels.
// Delete each function as soon as the library defines it.
#include "lib/message.h"
#include "platform/msgbox.h"
#include "usr/hall/ardarticledialog.h"

namespace {
int NotAvailable() {
  ShowMessage("!Nicht verf\xFC" "gbar.");
  return IDCANCEL;
}
}  // namespace

void EditIntroduction(EmARTICLE*) { NotAvailable(); }
void EditConclusion(EmCONCL*) { NotAvailable(); }
