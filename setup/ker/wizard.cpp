// The wizard's pages, buttons and loop over its window.
#include "setup/ker/wizard.h"
#include <cstdlib>
#include <cstring>
#include "lib/charstr.h"
#include "lib/exception.h"

namespace {

// Drives a paged wizard over a window made by the set factory: WizRun makes the window, runs its
// loop and returns whether the final page was reached. WizInitDialog expects the state WizRun
// leaves (pages set, none shown) and shows the first page. WizCommand moves one page back or ahead
// in a page array that ends with a WIZ_PAGE_FINAL page, and reaching that page runs the work. All
// state is file-scope, and windowOpen gates each call into the window.
WizWindowFactory factory = nullptr;
const WizConfig* pWizConfig = nullptr;
WizPage* pWizPages = nullptr;
WizPage* pWizCurPage = nullptr;
WizWork work = nullptr;
unsigned icon = 0;
std::unique_ptr<WizWindow> window;  // kept until its run has returned
bool windowOpen = false;
// Set once the final page is shown, before the work runs; WizRun returns it, so closing the window
// afterwards still gives 1.
bool finalReached = false;

constexpr int kLabelSize = 60;

bool IsFinal(const WizPage* p) { return p != nullptr && p->type == WIZ_PAGE_FINAL; }
// Reads p + 1, so this stays inside the array only when it ends with a final page; in [picture,
// question, final] only question is before final.
bool IsBeforeFinal(const WizPage* p) { return p != nullptr && !IsFinal(p) && IsFinal(p + 1); }

void SetButton(int id, int hText, bool enable, bool show) {
  const char* text = WizResString(hText);
  window->SetItemText(id, text != nullptr ? text : "");
  window->EnableItem(id, enable);
  window->ShowItem(id, show);
}

// Hides the items of the page shown and shows those of p, or none for null. A question page's
// check state is saved into the page as it is left, so going back shows it as it was.
void WizShowPage(WizPage* p) {
  if (pWizCurPage != nullptr) {
    switch (pWizCurPage->type) {
      case WIZ_PAGE_PICTURE: WizShowItem(WIZ_ID_PICTURE, 0); WizShowItem(WIZ_ID_PICTURE_TEXT, 0); break;
      case WIZ_PAGE_TEXT: WizShowItem(WIZ_ID_EDIT, 0); WizShowItem(WIZ_ID_EDIT_TEXT, 0); break;
      case WIZ_PAGE_QUESTION:
        pWizCurPage->check = WizGetCheck(WIZ_ID_CHECK);
        WizShowItem(WIZ_ID_QUESTION, 0);
        WizShowItem(WIZ_ID_CHECK, 0);
        break;
      case WIZ_PAGE_FINAL: WizShowItem(WIZ_ID_STATUS, 0); break;
      default: break;
    }
  }
  pWizCurPage = p;
  if (p == nullptr) return;
  switch (p->type) {
    case WIZ_PAGE_PICTURE:
      WizSetItemBitmap(WIZ_ID_PICTURE, p->bitmap);
      WizSetItemText(WIZ_ID_PICTURE_TEXT, p->text);
      WizShowItem(WIZ_ID_PICTURE, 1);
      WizShowItem(WIZ_ID_PICTURE_TEXT, 1);
      break;
    case WIZ_PAGE_TEXT:
      WizSetItemText(WIZ_ID_EDIT, p->text);
      WizSetItemText(WIZ_ID_EDIT_TEXT, p->text2);
      WizShowItem(WIZ_ID_EDIT, 1);
      WizShowItem(WIZ_ID_EDIT_TEXT, 1);
      break;
    case WIZ_PAGE_QUESTION:
      WizSetItemText(WIZ_ID_QUESTION, p->text);
      WizSetItemText(WIZ_ID_CHECK, p->text2);
      WizSetCheck(WIZ_ID_CHECK, p->check);
      WizShowItem(WIZ_ID_QUESTION, 1);
      WizShowItem(WIZ_ID_CHECK, 1);
      break;
    case WIZ_PAGE_FINAL:
      if (window) window->SetItemText(WIZ_ID_STATUS, "");
      WizShowItem(WIZ_ID_STATUS, 1);
      break;
    default: break;
  }
}

// With no page or on the final page only cancel shows, labelled close there. On the page before
// final, next reads finish and back is hidden on a first page. Elsewhere, back shows but is
// disabled on the first page. With [picture, question, final], picture gets a disabled back and
// next, question gets back and finish.
void WizUpdateButtons(bool enable) {
  if (!windowOpen) return;
  const WizPage* p = pWizCurPage;
  bool first = p == pWizPages;
  // Return presses next (or finish) while it is shown, then close.
  window->SetDefault(p == nullptr || IsFinal(p) ? WIZ_ID_CANCEL : WIZ_ID_NEXT);
  if (p == nullptr || IsFinal(p)) {
    SetButton(WIZ_ID_CANCEL, p == nullptr ? pWizConfig->cancel : pWizConfig->close, enable, true);
    window->ShowItem(WIZ_ID_BACK, false);
    window->ShowItem(WIZ_ID_NEXT, false);
  } else if (IsBeforeFinal(p)) {
    SetButton(WIZ_ID_BACK, pWizConfig->back, enable, !first);
    SetButton(WIZ_ID_NEXT, pWizConfig->finish, enable, true);
    SetButton(WIZ_ID_CANCEL, pWizConfig->cancel, enable, true);
  } else {
    SetButton(WIZ_ID_BACK, pWizConfig->back, enable && !first, true);
    SetButton(WIZ_ID_NEXT, pWizConfig->next, enable, true);
    SetButton(WIZ_ID_CANCEL, pWizConfig->cancel, enable, true);
  }
  window->SetFocus(window->NextTabItem(WIZ_ID_CANCEL));
}

// The final page is shown: the work runs with the buttons disabled, then the
// close button waits.
void WizReachFinal() {
  finalReached = true;
  // The final page is already current, so only cancel, labelled close and disabled, shows while
  // the work runs.
  WizUpdateButtons(false);
  if (work != nullptr) work();
  WizUpdateButtons(true);
}

}  // namespace

void WizSetWindowFactory(WizWindowFactory f) { factory = f; }

void WizSetConfig(const WizConfig* pConfig) {
  CDE_ASSERT(pConfig != NULL);
  pWizConfig = pConfig;
}

void WizSetIcon(unsigned iconId) { icon = iconId; }

bool WizHasWindow() { return windowOpen; }

void WizSetWork(WizWork w) { work = w; }

int WizRun(WizPage* pPages) {
  // Only one wizard at a time: a call while one is open returns 0, as does a missing config, page
  // array or factory.
  if (windowOpen || pWizConfig == nullptr || pPages == nullptr || factory == nullptr) return 0;
  pWizPages = pPages;
  pWizCurPage = nullptr;
  window = factory();
  if (!window) return 0;
  windowOpen = true;
  finalReached = false;
  window->RunLoop();
  window.reset();
  windowOpen = false;
  pWizCurPage = nullptr;
  return finalReached;
}

void WizInitDialog() {
  CDE_ASSERT(pWizPages != NULL);
  CDE_ASSERT(pWizCurPage == NULL);
  WizSetCaption();
  if (icon != 0) window->SetIcon(icon);
  WizShowPage(pWizPages);
  CDE_ASSERT(pWizCurPage != NULL);
  WizUpdateButtons(true);
  if (IsFinal(pWizCurPage)) WizReachFinal();
}

void WizCommand(int id) {
  CDE_ASSERT(pWizPages != NULL);
  if (!windowOpen) return;
  switch (id) {
    case WIZ_ID_CANCEL:
      // windowOpen drops before Destroy, so any wizard call made while the window goes does
      // nothing.
      windowOpen = false;
      window->Destroy();
      break;
    case WIZ_ID_BACK:
      CDE_ASSERT(pWizCurPage != NULL);
      // Back does nothing on the first page and on the final page: once the work has run there is
      // no way back.
      if (!IsFinal(pWizCurPage) && pWizCurPage != pWizPages) {
        WizShowPage(pWizCurPage - 1);
        WizUpdateButtons(true);
      }
      break;
    case WIZ_ID_NEXT:
      CDE_ASSERT(pWizCurPage != NULL);
      if (!IsFinal(pWizCurPage)) {
        WizShowPage(pWizCurPage + 1);
        WizUpdateButtons(true);
        // Next onto the final page starts the work right away, inside this command.
        if (IsFinal(pWizCurPage)) WizReachFinal();
      }
      break;
    default: break;
  }
}

// Ignored unless the window is open and the final page is shown.
void WizSetStatus(int hText) {
  // The status is shown as it stands: it holds paths that must not change.
  if (!windowOpen || !IsFinal(pWizCurPage)) return;
  const char* text = WizResString(hText);
  window->SetItemText(WIZ_ID_STATUS, text != nullptr ? text : "");
}

void WizShowItem(int id, int bShow) {
  if (windowOpen) window->ShowItem(id, bShow != 0);
}

void WizEnableItem(int id, int bEnable) {
  if (windowOpen) window->EnableItem(id, bEnable != 0);
}

// Replaces $back, $next and $cancel, in any case, with the current page's button labels: finish
// before the final page, close on it. A missing text or failed allocation leaves the item empty.
void WizSetItemText(int id, int hText) {
  if (!windowOpen) return;
  const char* symbols[3] = {"back", "next", "cancel"};
  char back[kLabelSize], next[kLabelSize], cancel[kLabelSize];
  WizButtonLabel(back, pWizConfig->back, kLabelSize);
  WizButtonLabel(next, IsBeforeFinal(pWizCurPage) ? pWizConfig->finish : pWizConfig->next, kLabelSize);
  WizButtonLabel(cancel, IsFinal(pWizCurPage) ? pWizConfig->close : pWizConfig->cancel, kLabelSize);
  const char* values[3] = {back, next, cancel};
  const char* text = WizResString(hText);
  char* buf = nullptr;
  if (text != nullptr) {
    int size = WizSubstitute(nullptr, text, 0, symbols, values, 3);
    buf = static_cast<char*>(std::malloc(std::size_t(size)));
    if (buf != nullptr) WizSubstitute(buf, text, size, symbols, values, 3);
  }
  window->SetItemText(id, buf != nullptr ? buf : "");
  std::free(buf);
}

void WizSetItemBitmap(int id, int hBitmap) {
  if (windowOpen) window->SetItemBitmap(id, WizResBitmap(hBitmap));
}

void WizSetCheck(int id, int nState) {
  if (windowOpen) window->SetCheck(id, nState != 0);
}

int WizGetCheck(int id) { return windowOpen && window->GetCheck(id); }

void WizSetCaption() {
  if (!windowOpen) return;
  const char* text = pWizConfig != nullptr ? WizResString(pWizConfig->caption) : nullptr;
  window->SetCaption(text != nullptr ? text : "");
}

// Copies szSrc, replacing a $ followed by a symbol with its value. With no buffer it returns the
// size needed, terminator included; otherwise it writes what fits and returns 1 when all fit, 0
// for nSize <= 0. Symbols are tried in order and the first prefix match wins: with back, next,
// cancel, "$NEXTx" gives next's value then x. A $ matching none stays.
int WizSubstitute(char* szBuf, const char* szSrc, int nSize, const char* const* pszSymbols,
                  const char* const* pszValues, int nCount) {
  CDE_ASSERT(szSrc != NULL);
  CDE_ASSERT(pszSymbols != NULL);
  CDE_ASSERT(pszValues != NULL);
  CDE_ASSERT(nCount >= 0);
  long need = 0;  // characters of the whole result
  int written = 0;
  bool fits = true;
  auto put = [&](char c) {
    ++need;
    if (szBuf == nullptr) return;
    if (written < nSize - 1) szBuf[written++] = c;
    else fits = false;
  };
  for (const char* s = szSrc; *s != '\0';) {
    if (*s == '$') {
      int match = -1;
      int len = 0;
      for (int i = 0; i < nCount && match < 0; ++i) {
        const char* sym = pszSymbols[i];
        if (sym == nullptr) continue;
        int k = 0;
        while (sym[k] != '\0' && s[1 + k] != '\0' && ChrUpper(sym[k]) == ChrUpper(s[1 + k])) ++k;
        if (sym[k] == '\0') {
          match = i;
          len = k;
        }
      }
      if (match >= 0) {
        for (const char* v = pszValues[match] != nullptr ? pszValues[match] : ""; *v != '\0'; ++v) put(*v);
        s += 1 + len;
        continue;
      }
    }
    put(*s++);
  }
  if (szBuf == nullptr) return int(need + 1);
  if (nSize <= 0) return 0;
  szBuf[written] = '\0';
  return fits;
}

char* WizButtonLabel(char* szBuf, int hText, int nSize) {
  CDE_ASSERT(szBuf != NULL);
  CDE_ASSERT(nSize > 0);
  szBuf[0] = '\0';
  const char* text = WizResString(hText);
  // A missing string or one that does not fit in nSize gives null and an empty buffer.
  if (text == nullptr || !StrCopy(szBuf, text, nSize)) {
    szBuf[0] = '\0';
    return nullptr;
  }
  char* out = szBuf;
  // Only letters, digits and spaces stay, filtered in place: out never runs ahead of s.
  for (const char* s = szBuf; *s != '\0'; ++s)
    if (ChrIsAlnum(*s) || (ChrClass(*s) & CHR_SPACE) != 0) *out++ = *s;
  *out = '\0';
  StrSqueeze(szBuf, 0);
  return szBuf;
}
