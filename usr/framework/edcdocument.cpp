// The document window's state: construction, the update pass, the paint lock,
// the path, title and caption, the page set-up and the composite palette.
#include "usr/framework/edcdocument.h"

#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/application.h"
#include "platform/dc.h"
#include "platform/palette.h"
#include "platform/printer.h"
#include "platform/scroller.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcheldx.h"
#include "usr/framework/edcmath.h"
#include "usr/framework/edcpalette.h"
#include "usr/framework/edcres.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// The one shared text of a new, never saved document; never freed.
char emptyPath[1] = "";

// This clock is monotonic and counts milliseconds from the steady clock's own epoch, not wall
// time; only differences are meaningful.
long SteadyMs() {
  using namespace std::chrono;
  return long(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
// EdcClockMs reads its time through this pointer; tests replace it.
long (*clockFn)() = SteadyMs;

}  // namespace

long EdcClockMs() { return clockFn(); }
// A null clock puts the steady clock back.
void EdcSetClockForTest(long (*clock)()) { clockFn = clock ? clock : SteadyMs; }

TEdcDocument::TEdcDocument(TWindow* parent) : TWindow(parent), printer(std::make_unique<TPrinter>()) {
  SetScrollBars(true, true);
  auto* scroller = new TScroller(this, 1, 1, 0, 0);
  // A line is 20 pixels. The auto-scroll step is min(0.1 × distance, 4) lines; a pointer 30 pixels
  // below the view moves 3 × 20 = 60 pixels per tick.
  scroller->XLine = scroller->YLine = 20;
  // The view follows a dragged thumb, as on every desktop.
  scroller->AutoMode = true;
  scroller->AutoOrg = false;
  SetScroller(scroller);
  // The margins call computes the print area again from the size just set: an A4 page less 2 cm on
  // each side leaves 17 cm by 25.7 cm.
  SetPageSize(TEdcDimension(21.0, 29.7, EDC_UNIT_CM));
  SetPageMargins(TEdcMargins(2.0, 2.0, 2.0, 2.0, EDC_UNIT_CM));
}

TEdcDocument::~TEdcDocument() {
  // The entered block is closed before the chain is removed. The shared empty path is never freed.
  CloseBlock();
  RemoveAllBlocks();
  if (path != emptyPath) delete[] path;
  path = nullptr;
}

// ---- Update engine ------------------------------------------------------------------

void TEdcDocument::MarkObsolete(int level) { obsolete = std::max(obsolete, level); }

bool TEdcDocument::IsObsolete(int level) const { return level <= obsolete; }

// A failed pass is not run again by itself (the next change asks for its own);
// the report is laid out as it stands, so the window shows it, and the
// exception passes on.
void TEdcDocument::Update(int level) {
  // A pending exception makes the call do nothing. The held exception is parked so that a fallback
  // pagination can lay out the report; a failure of that pagination is dropped, so the first
  // exception is the one restored.
  if (CdeFailed()) return;
  UpdatePass(level);
  if (!CdeFailed()) return;
  TEdcHeldException held;
  TScreenDC dc;
  Paginate(dc);
  if (CdeFailed()) CdeTake();
  obsolete = 0;
  Invalidate(true);
  SetScrollRanges();
  held.Restore();
}

void TEdcDocument::UpdatePass(int level) {
  CDE_ENTER();
  CDE_TRY {
    MarkObsolete(level);
    if (locked != 0) return;
    ValidateSelection();
    ValidateOpenedBlock();
    switch (obsolete) {
      // Paint only: the pass skips layout and merely invalidates at the end.
      case EDC_PAINT:
        break;
      case EDC_RECALC:
      case EDC_UPDATE: {
        // Recalc rebuilds partially and update fully. The document hook runs before the blocks and
        // again after them.
        const bool partial = obsolete == EDC_RECALC;
        Recalculate(partial, true);
        CDE_CHECK;
        for (TEdcBlock* b = blocks; b != nullptr; b = b->next) {
          b->Recalculate(partial);
          CDE_CHECK;
        }
        Recalculate(partial, false);
        CDE_CHECK;
      }
        [[fallthrough]];
      case EDC_LAYOUT: {
        TScreenDC dc;
        Paginate(dc);
        CDE_CHECK;
        Invalidate(true);
        SetScrollRanges();
        break;
      }
      default:
        // Level 0, or an unknown level, returns before the pending scroll and before the
        // invalidation.
        return;
    }
    if (scrollPending) {
      if (TScroller* s = GetScroller())
        s->ScrollTo(RoundToInt(scrollPos.x * scale), RoundToInt(scrollPos.y * scale));
      scrollPending = false;
    }
    obsolete = 0;
    Invalidate(true);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// Only the first lock disables the scroll bars and repaints. Releasing the last lock raises the
// layout level but does not run the pass; the next Update does that.
int TEdcDocument::LockPaint(bool lock) {
  if (lock) {
    CDE_ASSERT(locked < INT_MAX);
    if (locked == 0) {
      EnableScrollBar(SB_BOTH, ESB_DISABLE_BOTH);
      Invalidate(true);
    }
    ++locked;
  } else {
    CDE_ASSERT(locked > 0);
    if (locked == 1) MarkObsolete(EDC_LAYOUT);
    --locked;
  }
  return locked;
}

// ---- The open document ----------------------------------------------------------------

const char* TEdcDocument::GetTitle() const {
  // The buffer is shared, so each call overwrites the text that earlier calls returned. Only '/'
  // separates folders. For example, "/data/plan.v2.edc" gives "plan.v2", while ".cfg" keeps its
  // dot.
  static char title[256];
  title[0] = 0;
  if (path == nullptr) return title;
  if (path[0] == 0) {
    std::snprintf(title, sizeof title, "%s", LoadResString(20205));
    return title;
  }
  const char* name = std::strrchr(path, '/');
  name = name ? name + 1 : path;
  std::snprintf(title, sizeof title, "%s", name);
  if (char* dot = std::strrchr(title, '.'); dot != nullptr && dot != title) *dot = 0;
  return title;
}

// The old text is freed unless it is the shared empty string. null means no document; "" takes the
// shared string without allocating.
void TEdcDocument::SetPath(const char* text) {
  CDE_ENTER();
  CDE_TRY {
    if (path != emptyPath) delete[] path;
    path = nullptr;
    if (text == nullptr) return;
    path = emptyPath;
    if (text[0] != 0) {
      const std::size_t n = std::strlen(text);
      char* copy = new char[n + 1];
      std::memcpy(copy, text, n + 1);
      path = copy;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcDocument::UpdateCaption() {
  char caption[256];
  const TApplication* app = TApplication::Current();
  // The caption is the application's name, then " - " and the title when there is one, cut to 255
  // characters.
  std::snprintf(caption, sizeof caption, "%s", app ? app->GetName() : "");
  const char* title = GetTitle();
  if (title[0] != 0) {
    const std::size_t n = std::strlen(caption);
    std::snprintf(caption + n, sizeof caption - n, " - %s", title);
  }
  if (TWindow* frame = Parent()) frame->SetWindowText(caption);
}

// ---- Page set-up --------------------------------------------------------------------

void TEdcDocument::SetPageSize(const TEdcDimension& size) {
  pageSize = size;
  // The print area is the page less the margins. Only the layout level is raised; no pass runs
  // here.
  printArea.Set(pageSize.Width() - pageMargins.Left() - pageMargins.Right(),
                pageSize.Height() - pageMargins.Top() - pageMargins.Bottom(), EDC_UNIT_INCH);
  MarkObsolete(EDC_LAYOUT);
}

void TEdcDocument::SetPageMargins(const TEdcMargins& margins) {
  pageMargins = margins;
  SetPageSize(pageSize);
}

// ---- Palette --------------------------------------------------------------------------

void TEdcDocument::RegisterPalette(TEdcPalette* part) {
  if (part == nullptr) return;
  // A new part goes in front of the list; null is ignored.
  part->next = regpal;
  regpal = part;
}

void TEdcDocument::BuildPalette() {
  // At least one part must be registered. The composite is rebuilt from every registered part, and
  // a repaint is marked.
  CDE_ASSERT(regpal != NULL);
  CDE_ENTER();
  CDE_TRY {
    palette.reset();
    palette = BuildCompositePalette(regpal);
    MarkObsolete(EDC_PAINT);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// ---- Content hooks: the base behaviour -------------------------------------------------------

void TEdcDocument::SetModified() { modified = true; }
void TEdcDocument::Recalculate(bool, bool) {}
// In the base class both hooks return false, so the new and open commands end without a document.
bool TEdcDocument::NewContent(bool) { return false; }
bool TEdcDocument::LoadContent(const char*) { return false; }
void TEdcDocument::SaveContent(const char*) {}
void TEdcDocument::CloseContent() {}
const char* TEdcDocument::FileTypeName(bool) { return "XXX File"; }
void TEdcDocument::PaintEmpty(TDC&, const TRect&) {}
// Far inside the doubles, so that sums and products of plan figures stay finite.
double TEdcDocument::PlanLimit() const { return 1e100; }

TEdcDocument* GetAppDocument() {
  // The cast gives null when the registered window is not a document, which the assert catches.
  auto* doc = dynamic_cast<TEdcDocument*>(GetAppDocumentWin());
  CDE_ASSERT(doc != NULL);
  return doc;
}
