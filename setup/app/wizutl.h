// The result record of the work steps and the page list of a wizard.
#pragma once
#include "setup/ker/wizard.h"

struct WizResult {
  std::int32_t ok = 0;       // id of the success text
  std::int32_t current = 0;  // id of the current text
  std::int32_t text = 0;     // handle of the accumulated text
};

void WizResultInit(WizResult* pRes, int nId);
// A new id replaces the text by its own; a detail text (with szArg at its %s)
// is appended.
void WizResultSet(WizResult* pRes, int nId, int nDetailId, const char* szArg);
int WizResultText(const WizResult* pRes);
int WizResultOk(const WizResult* pRes);

// The list holds only the final page.
void WizPagesInit(WizPage* pPages);
// A page of the type before the final page, or null when the nSize slots are full.
WizPage* WizPagesAdd(WizPage* pPages, int nType, int nSize);
