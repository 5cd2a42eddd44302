#include "usr/framework/edcdrawstockcreator.h"

#include "lib/exception.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcdrawlayer.h"

TEdcDrawStockCreator::TEdcDrawStockCreator(std::uint32_t aId, unsigned cursorId, unsigned aReturnCommand)
    : TEdcDrawAligner(aId, cursorId, aReturnCommand) {}

void TEdcDrawStockCreator::Activate(bool on) {
  params = nullptr;
  TEdcDrawAligner::Activate(on);
  if (on && layer != nullptr) params = GetDrawLayer()->GetCreationParams(id, true);
}

void TEdcDrawStockCreator::RButtonUp(TDC&, unsigned, const TPoint&) {
  if (layer != nullptr && rightState == 1) {
    // Without a tool to return to, a right click asks for the parameters again.
    if (returnCommand == 0)
      params = GetDrawLayer()->GetCreationParams(id, false);
    else
      PostCommand(int(returnCommand));
  }
  rightState = 0;
}

bool TEdcDrawStockCreator::Execute() {
  CDE_ASSERT(layer != NULL);
  CDE_ENTER(true);
  CDE_TRY {
    TEdcDrawLayer* ly = GetDrawLayer();
    const TEdcAxes& axes = GetAxes();
    const AgPOINT a = axes.PixelToPoint(start), b = axes.PixelToPoint(end);
    TEdcDrawCreation creation;
    creation.type = id;
    creation.params = params;
    if (a == b) {
      // One object, its frame centre on the click point.
      ly->SelectAll(false, nullptr);
      TEdcDrawSprite* spr = ly->CreateSprite(creation);
      CDE_CHECK;
      if (spr != nullptr) {
        ly->AddSprite(spr);
        ly->Select(spr, true, nullptr);
        ly->SetCurrent(spr, nullptr);
        spr->UpdateGeometry();
        CDE_CHECK;
        TEdcDrawFrame frame;
        spr->GetFrame(frame, 0);
        CDE_CHECK;
        frame.ComputePoints();
        TEdcDrawDrag drag;
        drag.mode = EDC_DRAWDRAGMOVE;
        drag.shift = a - frame.points[EDC_DRAWPTCENTRE];
        const bool placed = ly->ApplyDragToSelection(drag);
        CDE_CHECK;
        // A refused place takes the new object back.
        if (!placed) ly->DeleteSelected(true);
      }
      return true;
    }
    // A row along the segment, as many as the user asks for.
    TEdcDrawAlignSpec spec;
    int count = 0;
    if (!ly->RunAlignDialog(spec, a, b, &count)) return true;
    ly->SelectAll(false, nullptr);
    for (int i = 0; i < count; i++) {
      TEdcDrawSprite* spr = ly->CreateSprite(creation);
      CDE_CHECK;
      if (spr == nullptr) break;
      ly->AddSprite(spr);
      ly->Select(spr, true, nullptr);
    }
    if (TEdcSprite* last = ly->GetLastSelected()) {
      ly->SetCurrent(last, nullptr);
      const bool aligned = ly->Align(spec);
      CDE_CHECK;
      // A refused row takes the new objects back.
      if (!aligned) ly->DeleteSelected(true);
      ly->SetCurrent(nullptr, nullptr);
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return true;
}
