/*
 * Keeps the floor-plan layer of emitters in step with the kernel emitter set and sizes its labels.
 * Reload rebuilds one sprite per set member, and Update numbers the sprites 1, 2, … in layer
 * order. Given a device context, Update also derives the label ellipse radii from the width of the
 * longest number. GetCreationParams runs the emitter dialog to fill the record that CreateSprite
 * hands to a new sprite. OpenObject merges the selected emitters into one record, edits it, and
 * stores it back into each of them.
 */
#include "usr/hall/ardemitterlayer.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "ker/ememitter.h"
#include "lib/exception.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcdocument.h"
#include "usr/framework/edcmath.h"
#include "usr/hall/ardemitterdialog.h"
#include "usr/hall/ardemittersprite.h"

TArdEmitterLayer::TArdEmitterLayer(EmEMITTERSET* aEmittSet, TEdcAxes* aAxes)
    : TEdcDrawLayer(ARD_EMITTERLAYER, aAxes, EDC_LoACTIVABLE | EDC_LoSHOWN | EDC_LoPRINTED) {
  CDE_ASSERT(aEmittSet != NULL);
  emittSet = aEmittSet;
}

void TArdEmitterLayer::SetFont(const char* name, int size) {
  CDE_ASSERT(name != NULL && size >= 0);
  labelFace = name;
  // A size of 0 becomes 1, so the font never gets a zero height; the layout is marked obsolete so
  // sprites are recomputed.
  labelSize = size == 0 ? 1 : size;
  GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

void TArdEmitterLayer::SetSymbolSize(const TPoint& part, const TPoint& body) {
  // The part stays at least 1 and at least 2 below the body, and the body at least 2 above the
  // part: part (5,5) with body (4,4) gives part (2,2), body (4,4); body (1,1) gives part (1,1),
  // body (3,3).
  minPartSize.x = std::max(std::min(part.x, body.x - 2), 1);
  minPartSize.y = std::max(std::min(part.y, body.y - 2), 1);
  minSymbolSize.x = std::max(body.x, minPartSize.x + 2);
  minSymbolSize.y = std::max(body.y, minPartSize.y + 2);
  GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

TFont TArdEmitterLayer::LabelFont() const {
  // The height is passed negated, which in GDI font terms asks for a character height rather than
  // a cell height.
  return TFont(labelFace != nullptr ? labelFace : "", -labelSize, FW_NORMAL, false, false, DEFAULT_CHARSET);
}

void TArdEmitterLayer::Update(TDC* dc) {
  int n = 0;
  // Labels are rewritten on every update, so the numbers follow the current sprite order; snprintf
  // truncates to the label field's size.
  for (TEdcSprite* s = GetFirst(); s != nullptr; s = GetNext(s))
    std::snprintf(static_cast<TArdEmitterSprite*>(s)->label, sizeof TArdEmitterSprite::label, "%d", ++n);
  if (dc != nullptr) {
    const TFont old = dc->SelectObject(LabelFont());
    int w0 = 0;
    dc->GetCharWidth('0', '0', &w0);
    TEXTMETRIC tm;
    dc->GetTextMetrics(tm);
    dc->SelectObject(old);
    // Room for the longest number: DigitCount of the set's count, times the width of '0' in the
    // label font.
    const int w = DigitCount(emittSet->Count(), 10) * w0;
    const TPoint r = IsoExtent(*dc, TPoint(w / 2, tm.tmHeight / 2));
    labelRadiusX = r.x;
    labelRadiusY = r.y - 1;
  }
  TEdcDrawLayer::Update(dc);
}

void TArdEmitterLayer::Reload(int) {
  // The layer is emptied first so that repeated reloads do not duplicate sprites; each link of the
  // set gets one sprite, in the set's order.
  DeleteAll(false);
  CDE_ENTER();
  CDE_TRY {
    for (LINK* l = emittSet->GetFirst(); l != nullptr; l = l->GetNext()) {
      AddSprite(new TArdEmitterSprite(static_cast<EmEMITTER*>(l)));
      CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void* TArdEmitterLayer::GetCreationParams(std::uint32_t aToolId, bool activating) {
  if (aToolId != ARD_STOCKCREATOR) return nullptr;
  // Activating the tool starts from a fresh record; later creations while the tool stays active
  // reuse the last values.
  if (activating) params.Reset();
  // Only OK sets targetSet. A cancel right after activation leaves it null and yields no
  // parameters, while a cancel on a later call keeps the previous record usable.
  if (RunEmitterDialog(&params, true) == IDOK) params.targetSet = emittSet;
  return params.targetSet != nullptr ? &params : nullptr;
}

TEdcDrawSprite* TArdEmitterLayer::CreateSprite(TEdcDrawCreation& creation) {
  // CanCreate is checked before the sprite is built, because building it links a new emitter into
  // the set.
  if (creation.type != ARD_STOCKCREATOR || !CanCreate(creation)) return nullptr;
  auto* sprite = new TArdEmitterSprite(creation);
  // The constructor reports failure through CdeFailed and frees its own emitter, so only the
  // sprite is deleted here.
  if (CdeFailed()) {
    delete sprite;
    return nullptr;
  }
  return sprite;
}

void TArdEmitterLayer::OpenObject() {
  if (GetCurrent() == nullptr) return;
  TArdEmitterParams record;
  TEdcSprite* first = GetFirstSelected();
  const bool ok = first != nullptr;
  CDE_ASSERT(ok);
  // The first selected emitter loads the record and each further one is merged into it, so the
  // dialog shows one record for the whole selection.
  TransferEmitter(record, EDC_MERGE_LOAD, static_cast<TArdEmitterSprite*>(first)->Object());
  for (TEdcSprite* s = GetNextSelected(first); s != nullptr; s = GetNextSelected(s))
    TransferEmitter(record, EDC_MERGE_MERGE, static_cast<TArdEmitterSprite*>(s)->Object());
  if (CdeFailed()) return;
  // The dialog runs in editing mode, so blank fields are accepted, and storing writes only the
  // record's defined values.
  if (RunEmitterDialog(&record, false) != IDOK) return;
  // Emitters written before a failure stay changed, and the document says so.
  int written = 0;
  // Storing stops at the first failure; the layout and document are marked only when at least one
  // emitter was written.
  for (TEdcSprite* s = GetFirstSelected(); s != nullptr && !CdeFailed(); s = GetNextSelected(s)) {
    TransferEmitter(record, EDC_MERGE_STORE, static_cast<TArdEmitterSprite*>(s)->Object());
    if (!CdeFailed()) ++written;
  }
  if (written == 0) return;
  TEdcDocument* doc = GetAppDocument();
  doc->MarkObsolete(EDC_LAYOUT);
  doc->SetModified();
}
