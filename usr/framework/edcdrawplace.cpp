// The drawing layer's moves of the whole selection by one change request.
#include "usr/framework/edcdrawlayer.h"

#include "lib/exception.h"
#include "usr/framework/edcdocument.h"

void TEdcDrawLayer::ApplyDragToSelection(const TEdcDrawDrag& drag) {
  CDE_ENTER();
  CDE_TRY {
    TEdcDrawDrag d = drag;
    TEdcDrawSprite* foc = GetCurrentDraw();
    CDE_ASSERT(foc != NULL);
    d.centre = foc->GetFrameRef().points[EDC_DRAWPTCENTRE];
    foc->ApplyDrag(d);
    CDE_CHECK;
    if (!(d.mode & EDC_DRAWDRAGHANDLE)) {
      // Counted, so that copies appended to the selection are not changed again.
      int count = GetSelectedCount() - 1;
      TEdcSpriteIter<TEdcDrawSprite> it(this);
      bool more = it.FirstSelected();
      while (more && count > 0) {
        TEdcDrawSprite* spr = it;
        more = it.Next();
        if (spr == foc) continue;
        d.centre = spr->GetFrameRef().points[EDC_DRAWPTCENTRE];
        spr->ApplyDrag(d);
        CDE_CHECK;
        --count;
      }
    }
    RedrawSelection(nullptr);
    GetAppDocument()->MarkObsolete(EDC_LAYOUT);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
