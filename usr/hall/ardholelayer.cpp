/*
 * Keeps one sprite per opening of a hole set. Reload rebuilds the sprites in the set's order, and
 * Update numbers them and sizes the number box they share. The creating tools run the opening
 * dialog first, and OpenObject edits the whole selection through one merged record.
 */
#include "usr/hall/ardholelayer.h"

#include <cstdio>

#include "ker/emhole.h"
#include "lib/exception.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcmath.h"
#include "usr/hall/ardholedialog.h"
#include "usr/hall/ardholesprite.h"
#include "usr/hall/ardplanlabel.h"

TArdHoleLayer::TArdHoleLayer(EmHOLESET* aHoleSet, TEdcAxes* aAxes)
    : TEdcDrawLayer(ARD_HOLELAYER, aAxes, EDC_LoACTIVABLE | EDC_LoSHOWN | EDC_LoPRINTED) {
  CDE_ASSERT(aHoleSet != NULL);
  holeSet = aHoleSet;
}

void TArdHoleLayer::SetFont(const char* name, int size) {
  CDE_ASSERT(name != NULL && size >= 0);
  labelFace = name;
  // A size of 0 becomes 1, so the label font never has zero height.
  labelSize = size == 0 ? 1 : size;
  GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

// Must run before the sprites paint or hit-test, because it writes their numbers and the box size.
// Example: 12 openings with a digit 8 pixels wide give a half width of 2*8/2 + 2 = 10.
void TArdHoleLayer::Update(TDC* dc) {
  CDE_ENTER();
  CDE_TRY {
    int n = 0;
    for (TEdcSprite* s = GetFirst(); s != nullptr; s = GetNext(s))
      std::snprintf(static_cast<TArdHoleSprite*>(s)->label, sizeof TArdHoleSprite::label, "%d", ++n);
    TScreenDC screen;
    TDC& dev = dc != nullptr ? *dc : screen;
    int w0 = 0, height = 0;
    ArdLabelMetrics(dev, ArdLabelFont(labelFace, labelSize), w0, height);
    // The box of the largest number, a quarter digit wider on each side.
    labelHalfWidth = DigitCount(holeSet->Count(), 10) * w0 / 2 + RoundToInt(w0 * 0.25);
    labelHalfHeight = height / 2;
    TEdcDrawLayer::Update(dc);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TArdHoleLayer::Reload(int) {
  // The old sprites are dropped first, so a failure leaves only the sprites added so far.
  DeleteAll(false);
  CDE_ENTER();
  CDE_TRY {
    for (LINK* l = holeSet->GetFirst(); l != nullptr; l = l->GetNext()) AddSprite(new TArdHoleSprite(static_cast<EmHOLE*>(l)));
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// Activating a tool clears the target set, and only an OK sets it again. So a cancelled first
// dialog returns null, while a later cancel keeps the last confirmed record.
void* TArdHoleLayer::GetCreationParams(std::uint32_t aToolId, bool activating) {
  if (aToolId != ARD_POINTCREATOR && aToolId != ARD_RECTCREATOR) return nullptr;
  if (activating) params.Reset();
  const int mode = aToolId == ARD_POINTCREATOR ? ARD_HOLEDLG_POINT : ARD_HOLEDLG_RECT;
  if (RunHoleDialog(&params, mode) == IDOK) params.targetSet = holeSet;
  return params.targetSet != nullptr ? &params : nullptr;
}

TEdcDrawSprite* TArdHoleLayer::CreateSprite(TEdcDrawCreation& creation) {
  if (creation.type != ARD_POINTCREATOR && creation.type != ARD_RECTCREATOR) return nullptr;
  if (!CanCreate(creation)) return nullptr;
  TArdHoleSprite* spr = nullptr;
  CDE_ENTER(static_cast<TEdcDrawSprite*>(nullptr));
  CDE_TRY {
    TEdcDrawCreation c;
    c.type = ARD_HOLE;
    c.params = creation.params;
    if (creation.type == ARD_POINTCREATOR) {
      // The entered size with its corner at the origin; the tool moves it.
      const auto* p = static_cast<const TArdHoleParams*>(creation.params);
      c.kind = 2;
      // An insertion result below 0 is an allocation failure, raised as XALLOC.
      if (c.points.Insert(AgE0) < 0 || c.points.Insert(AgPOINT(p->width.val, p->height.val, 0)) < 0) CDE_RAISE(XALLOC);
    } else {
      // Openings are picked anywhere inside, whatever the tool's kind.
      c.kind = creation.kind & ~EDC_DRAWRECT_OUTLINE;
      for (int i = 0; i < creation.points.Count(); i++)
        if (c.points.Insert(creation.points[i]) < 0) CDE_RAISE(XALLOC);
    }
    spr = new TArdHoleSprite(c);
    CDE_CHECK;
  }
  CDE_POINT;
  // On failure, any sprite already built is deleted and null is returned.
  CDE_TREAT {
    delete spr;
    spr = nullptr;
  }
  CDE_DONE;
  return spr;
}

// Loads the first selected opening and merges the others into the record, so values that differ
// show blank. After OK, each selected opening takes the record's defined values and its sprite
// reloads.
void TArdHoleLayer::OpenObject() {
  if (GetCurrent() == nullptr) return;
  TArdHoleParams record;
  TEdcSprite* first = GetFirstSelected();
  const bool ok = first != nullptr;
  CDE_ASSERT(ok);
  TransferHole(record, EDC_MERGE_LOAD, static_cast<TArdHoleSprite*>(first)->GetHole());
  for (TEdcSprite* s = GetNextSelected(first); s != nullptr; s = GetNextSelected(s))
    TransferHole(record, EDC_MERGE_MERGE, static_cast<TArdHoleSprite*>(s)->GetHole());
  if (RunHoleDialog(&record, ARD_HOLEDLG_EDIT) != IDOK) return;
  for (TEdcSprite* s = GetFirstSelected(); s != nullptr; s = GetNextSelected(s)) {
    auto* spr = static_cast<TArdHoleSprite*>(s);
    TransferHole(record, EDC_MERGE_STORE, spr->GetHole());
    spr->Reload(0);
  }
  TEdcDocument* doc = GetAppDocument();
  doc->MarkObsolete(EDC_LAYOUT);
  doc->SetModified();
}
