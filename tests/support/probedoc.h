// For framework tests that never start the application: the start hook the
// framework links against, and a registered document window whose pending
// update level the tests read and reset. Include from one test file per program.
#pragma once
#include "usr/framework/edcapp.h"
#include "usr/framework/edcdocument.h"

void SetupApplication(const char*) {}

struct ProbeDoc : TEdcDocument {
  int Level() const { return obsolete; }
  void Reset() { obsolete = 0; }
};

inline ProbeDoc& Doc() {
  static ProbeDoc* doc = [] {
    auto* d = new ProbeDoc;
    SetAppDocumentWin(d);
    return d;
  }();
  return *doc;
}
