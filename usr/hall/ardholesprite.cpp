/*
 * Ties a rectangle sprite to a kernel opening. Changed writes the sprite's size, centre and angle
 * into the opening, and Reload reads them back. The creating and copying constructors make a new
 * opening in a set and delete it again if anything fails. HitTest and Paint use the number box
 * sized by the layer's Update.
 */
#include "usr/hall/ardholesprite.h"

#include <cmath>

#include "ker/emhole.h"
#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcaxes.h"
#include "usr/hall/ardholelayer.h"
#include "usr/hall/ardholeparams.h"
#include "usr/hall/ardplanlabel.h"

TArdHoleSprite::TArdHoleSprite(EmHOLE* object) : TEdcDrawRect(ARD_HOLE) {
  CDE_ASSERT(object != NULL);
  holeObj = object;
  Reload(0);
}

TArdHoleSprite::TArdHoleSprite(const TEdcDrawCreation& creation) : TEdcDrawRect(creation) {
  CDE_ASSERT(creation.type == ARD_HOLE);
  auto* params = static_cast<TArdHoleParams*>(creation.params);
  CDE_ASSERT(params != NULL);
  CDE_ASSERT(params->targetSet != NULL);
  EmHOLE* h = nullptr;
  CDE_ENTER();
  // The new opening takes the record's values and is linked into the target set, then gets the
  // rectangle through Changed. h is cleared once holeObj holds the opening, so TREAT deletes
  // whichever of the two holds it.
  CDE_TRY {
    h = new EmHOLE;
    TransferHole(*params, EDC_MERGE_STORE, h);
    h->LinkTo(params->targetSet);
    ArdMarkModified();
    holeObj = h;
    h = nullptr;
    Changed();
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_TREAT {
    delete (holeObj != nullptr ? holeObj : h);
    holeObj = nullptr;
  }
  CDE_DONE;
}

TArdHoleSprite::TArdHoleSprite(const TArdHoleSprite& hole) : TEdcDrawRect(hole) {
  CDE_ASSERT(hole.holeObj != NULL);
  EmHOLE* h = nullptr;
  CDE_ENTER();
  // The copy is linked into the same list as the original opening.
  CDE_TRY {
    h = new EmHOLE(*hole.holeObj);
    h->LinkTo(hole.holeObj->GetList());
    ArdMarkModified();
    holeObj = h;
    h = nullptr;
  }
  CDE_POINT;
  CDE_TREAT { delete h; }
  CDE_DONE;
}

EmHOLE* TArdHoleSprite::GetHole() const {
  CDE_ASSERT(holeObj != NULL);
  return holeObj;
}

// Deletes the opening and clears the pointer, so GetHole asserts on any later use.
void TArdHoleSprite::Discard() {
  delete holeObj;
  holeObj = nullptr;
  ArdMarkModified();
}

void TArdHoleSprite::Changed() {
  CDE_ASSERT(holeObj != NULL);
  // The opening keeps no drawing direction; its depth is its own.
  holeObj->size.x = std::fabs(size.x);
  holeObj->size.y = std::fabs(size.y);
  holeObj->centre = centre;
  holeObj->angle = angle;
  ArdMarkModified();
}

void TArdHoleSprite::Reload(int) {
  CDE_ASSERT(holeObj != NULL);
  size = holeObj->size;
  centre = holeObj->centre;
  angle = holeObj->angle;
}

TEdcDrawSprite* TArdHoleSprite::Clone() {
  TArdHoleSprite* copy = nullptr;
  CDE_ENTER(static_cast<TEdcDrawSprite*>(nullptr));
  CDE_TRY {
    copy = new TArdHoleSprite(*this);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_TREAT {
    delete copy;
    copy = nullptr;
  }
  CDE_DONE;
  return copy;
}

bool TArdHoleSprite::HitTest(const TPoint& point) {
  // Besides the rectangle, the number box around the centre also picks the opening. Its bounds are
  // half-open: with half width 10 at centre x 100, pixels 90 to 109 hit.
  if (TEdcDrawRect::HitTest(point)) return true;
  auto* ly = static_cast<TArdHoleLayer*>(GetLayer());
  CDE_ASSERT(ly != NULL);
  const TPoint c = GetAxes().PointToPixel(centre);
  return c.x - ly->labelHalfWidth <= point.x && point.x < c.x + ly->labelHalfWidth &&
         c.y - ly->labelHalfHeight <= point.y && point.y < c.y + ly->labelHalfHeight;
}

void TArdHoleSprite::Paint(TDC* dc) {
  auto* ly = static_cast<TArdHoleLayer*>(GetLayer());
  CDE_ASSERT(ly != NULL);
  if (dc == nullptr) return;
  const COLORREF fg = StateColor();
  const TPen oldPen = dc->SelectObject(TPen(fg, 1, PS_SOLID));
  const TBrush oldBrush = dc->SelectObject(TBrush(fg, HS_BDIAGONAL));
  const int mode = dc->SetBkMode(TRANSPARENT);
  // Fills the outline with a hatch in the state colour over a transparent background, then draws
  // the number box at the centre over the label background.
  if (outlineCount > 1) dc->Polygon(outline, outlineCount);
  dc->SetBkMode(mode);

  dc->SelectObject(TBrush(ArdLabelBackground(*this)));
  const TPoint c = GetAxes().PointToPixel(centre);
  dc->Rectangle(c.x - ly->labelHalfWidth, c.y - ly->labelHalfHeight, c.x + ly->labelHalfWidth,
                c.y + ly->labelHalfHeight);
  ArdDrawLabel(*dc, ArdLabelFont(ly->labelFace, ly->labelSize), fg, c, label);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}
