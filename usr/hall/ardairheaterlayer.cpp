/*
 * Keeps the plan layer of warm-air units in step with the kernel set. Reload builds one sprite per
 * unit in set order. Update numbers the sprites and sizes the number ellipse for the widest number
 * before the base update draws them. SetFont and SetSymbolSize mark the layout obsolete so that
 * this is redone. Creation runs GetCreationParams, which shows the unit dialog on the tool's
 * record and sets its target on OK, then CreateSprite, which builds the unit. OpenObject gathers
 * the selected units into one record, edits it and stores it into each of them.
 */
#include "usr/hall/ardairheaterlayer.h"

#include <algorithm>
#include <cstdio>

#include "ker/emairheater.h"
#include "lib/exception.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcmath.h"
#include "usr/hall/ardairheaterdialog.h"
#include "usr/hall/ardairheatersprite.h"
#include "usr/hall/ardplanlabel.h"

TArdAirHeaterLayer::TArdAirHeaterLayer(EmAIRHEATERSET* aAirhtSet, TEdcAxes* aAxes)
    : TEdcDrawLayer(ARD_AIRHEATERLAYER, aAxes, EDC_LoACTIVABLE | EDC_LoSHOWN | EDC_LoPRINTED) {
  CDE_ASSERT(aAirhtSet != NULL);
  airhtSet = aAirhtSet;
}

void TArdAirHeaterLayer::SetFont(const char* name, int size) {
  CDE_ASSERT(name != NULL && size >= 0);
  labelFace = name;
  // A size of 0 becomes 1 so the label font always has a height.
  labelSize = size == 0 ? 1 : size;
  GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

void TArdAirHeaterLayer::SetSymbolSize(const TPoint& smaller, const TPoint& larger) {
  // Example: smaller (5, 5) and larger (4, 10) give a part of (2, 5) and a symbol of (4, 10). The
  // part x is cut to 4 - 2, and the symbol y keeps 10 since 10 is at least 5 + 2.
  minPartSize.x = std::max(1, std::min(smaller.x, larger.x - 2));
  minPartSize.y = std::max(1, std::min(smaller.y, larger.y - 2));
  minSymbolSize.x = std::max(minPartSize.x + 2, larger.x);
  minSymbolSize.y = std::max(minPartSize.y + 2, larger.y);
  GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

void TArdAirHeaterLayer::Update(TDC* dc) {
  CDE_ENTER();
  // Labels are numbered 1, 2, ... in sprite order before measuring. Example: 12 units, digit width
  // 8 and height 14 give half-extents (8, 7) before IsoExtent, and the y radius is one less.
  CDE_TRY {
    int n = 0;
    for (TEdcSprite* s = GetFirst(); s != nullptr; s = GetNext(s))
      std::snprintf(static_cast<TArdAirHeaterSprite*>(s)->label, sizeof TArdAirHeaterSprite::label, "%d", ++n);
    TScreenDC screen;
    TDC& dev = dc != nullptr ? *dc : screen;
    int w0 = 0, height = 0;
    ArdLabelMetrics(dev, ArdLabelFont(labelFace, labelSize), w0, height);
    // The circle through the corners of the largest number's box, one pixel flatter.
    const TPoint r = IsoExtent(dev, TPoint(DigitCount(airhtSet->Count(), 10) * w0 / 2, height / 2));
    labelRadiusX = r.x;
    labelRadiusY = r.y - 1;
    TEdcDrawLayer::Update(dc);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TArdAirHeaterLayer::Reload(int) {
  // The old sprites go first so each unit ends with one sprite; a failure midway leaves only the
  // sprites added so far.
  DeleteAll(false);
  CDE_ENTER();
  CDE_TRY {
    for (LINK* l = airhtSet->GetFirst(); l != nullptr; l = l->GetNext())
      AddSprite(new TArdAirHeaterSprite(static_cast<EmAIRHEATER*>(l)));
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void* TArdAirHeaterLayer::GetCreationParams(std::uint32_t aToolId, bool activating) {
  // Only the point tool uses this record; every other tool gets none.
  if (aToolId != ARD_POINTCREATOR) return nullptr;
  // Activation starts from an empty record. Later calls keep the last one, so the dialog reopens
  // on the previous choice.
  if (activating) params.Reset();
  // On cancel, targetSet keeps its value. After activation it is null, so nothing is created;
  // otherwise the record from an earlier OK stays in use.
  if (RunAirHeaterDialog(&params) == IDOK) params.targetSet = airhtSet;
  return params.targetSet != nullptr ? &params : nullptr;
}

TEdcDrawSprite* TArdAirHeaterLayer::CreateSprite(TEdcDrawCreation& creation) {
  if (creation.type != ARD_POINTCREATOR || !CanCreate(creation)) return nullptr;
  TArdAirHeaterSprite* spr = nullptr;
  CDE_ENTER(static_cast<TEdcDrawSprite*>(nullptr));
  CDE_TRY {
    spr = new TArdAirHeaterSprite(creation);
    CDE_CHECK;
  }
  CDE_POINT;
  // The sprite's own constructor already deletes any unit it made, so only the sprite is freed
  // here.
  CDE_TREAT {
    delete spr;
    spr = nullptr;
  }
  CDE_DONE;
  return spr;
}

void TArdAirHeaterLayer::OpenObject() {
  if (GetCurrent() == nullptr) return;
  TArdAirHeaterParams record;
  TEdcSprite* first = GetFirstSelected();
  const bool ok = first != nullptr;
  CDE_ASSERT(ok);
  // The first selected unit is loaded into the record and the others are merged into it with
  // EDC_MERGE_MERGE.
  TransferAirHeater(record, EDC_MERGE_LOAD, static_cast<TArdAirHeaterSprite*>(first)->Object());
  for (TEdcSprite* s = GetNextSelected(first); s != nullptr; s = GetNextSelected(s))
    TransferAirHeater(record, EDC_MERGE_MERGE, static_cast<TArdAirHeaterSprite*>(s)->Object());
  if (RunAirHeaterDialog(&record) != IDOK) return;
  // Store mode writes the edited record into every selected unit, not only the first.
  for (TEdcSprite* s = GetFirstSelected(); s != nullptr; s = GetNextSelected(s))
    TransferAirHeater(record, EDC_MERGE_STORE, static_cast<TArdAirHeaterSprite*>(s)->Object());
  TEdcDocument* doc = GetAppDocument();
  // The layout is marked obsolete so that numbers, ellipses and symbols are recomputed on the next
  // update.
  doc->MarkObsolete(EDC_LAYOUT);
  doc->SetModified();
}
