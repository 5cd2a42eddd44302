// Result record and page list.
#include "setup/app/wizutl.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "lib/exception.h"

void WizResultInit(WizResult* pRes, int nId) {
  CDE_ASSERT(pRes != NULL);
  // ok keeps the starting id, so WizResultOk holds only until WizResultSet passes another id; text
  // takes a freshly loaded string handle.
  pRes->ok = pRes->current = nId;
  pRes->text = WizLoadString(unsigned(nId));
}

void WizResultSet(WizResult* pRes, int nId, int nDetailId, const char* szArg) {
  CDE_ASSERT(pRes != NULL);
  // Only a change of id replaces the text; the same id again keeps what was appended, so two
  // details under one id accumulate.
  if (nId != pRes->current) {
    WizResFree(pRes->text);
    pRes->text = WizLoadString(unsigned(nId));
    pRes->current = nId;
  }
  if (nDetailId == 0) return;
  int hDetail = WizLoadString(unsigned(nDetailId));
  const char* detail = WizResString(hDetail);
  if (detail == nullptr) return;
  // The argument goes in at the first %s as it stands: it is never a format.
  std::string text = WizResString(pRes->text) != nullptr ? WizResString(pRes->text) : "";
  std::string d = detail;
  std::size_t at = d.find("%s");
  if (at != std::string::npos) d.replace(at, 2, szArg != nullptr ? szArg : "");
  WizResFree(hDetail);
  int h = WizResDupString((text + d).c_str());
  // When duplicating fails, the old text stays as it was, without the detail.
  if (h == 0) return;
  WizResFree(pRes->text);
  pRes->text = h;
}

int WizResultText(const WizResult* pRes) {
  CDE_ASSERT(pRes != NULL);
  return pRes->text;
}

int WizResultOk(const WizResult* pRes) {
  CDE_ASSERT(pRes != NULL);
  return pRes->current == pRes->ok;
}

void WizPagesInit(WizPage* pPages) {
  CDE_ASSERT(pPages != NULL);
  pPages[0] = WizPage();
  pPages[0].type = WIZ_PAGE_FINAL;
}

WizPage* WizPagesAdd(WizPage* pPages, int nType, int nSize) {
  CDE_ASSERT(pPages != NULL);
  CDE_ASSERT(nSize > 1);
  WizPage* pTmp = pPages;
  // Walks to the final page; the assertion keeps the walk inside the nSize slots.
  while (pTmp->type != WIZ_PAGE_FINAL) {
    CDE_ASSERT(pTmp + 1 - pPages < nSize);
    ++pTmp;
  }
  // Null when the final page already sits in the last slot, as moving it one further would leave
  // the list.
  if (pTmp + 1 - pPages >= nSize) return nullptr;
  // The final page moves one slot on and the new page takes its place, so the final page stays
  // last: with nSize 3 and [A, FINAL], FINAL moves to slot 2 and the new page fills slot 1.
  pTmp[1] = pTmp[0];
  *pTmp = WizPage();
  pTmp->type = nType;
  return pTmp;
}
