/*
 * Draws and edits one warm-air unit on the plan. Update caches the pixel geometry from the unit
 * and the layer's metrics, and Paint, HitTest and PaintFeedback then use only that cache and the
 * layer's ellipse radii, so Update must follow any change. The symbol is a checkered rounded body
 * over a solid foot with the number ellipse on top; a unit without a type draws only the ellipse.
 * Dragging moves the unit's position, or with a copy drag a new unit linked into the same set.
 */
#include "usr/hall/ardairheatersprite.h"

#include <algorithm>

#include "ker/emairheater.h"
#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcaxes.h"
#include "usr/framework/edcdrawshape.h"
#include "usr/framework/edcmath.h"
#include "usr/hall/ardairheaterlayer.h"
#include "usr/hall/ardairheaterparams.h"
#include "usr/hall/ardplanlabel.h"

namespace {

// A one-pixel checkerboard: rows 0xAA and 0x55, each padded to two bytes.
const unsigned char kChecker[16] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};

// The bounding box of the number ellipse about c, using the radii that the layer's Update
// computed.
TRect LabelEllipse(const TPoint& c, const TArdAirHeaterLayer& ly) {
  return TRect(c.x - ly.labelRadiusX, c.y - ly.labelRadiusY, c.x + ly.labelRadiusX, c.y + ly.labelRadiusY);
}

}  // namespace

TArdAirHeaterSprite::TArdAirHeaterSprite(EmAIRHEATER* object) : TEdcDrawSprite(ARD_AIRHEATER) {
  CDE_ASSERT(object != NULL);
  airhtObj = object;
}

TArdAirHeaterSprite::TArdAirHeaterSprite(const TEdcDrawCreation& creation) : TEdcDrawSprite(ARD_AIRHEATER) {
  // creation.params is the record that the layer's GetCreationParams handed out.
  auto* params = static_cast<TArdAirHeaterParams*>(creation.params);
  CDE_ASSERT(params != NULL);
  CDE_ASSERT(params->targetSet != NULL);
  // unit stays non-null until the sprite takes it, so CDE_TREAT deletes only a unit not yet handed
  // over.
  EmAIRHEATER* unit = nullptr;
  CDE_ENTER();
  CDE_TRY {
    unit = new EmAIRHEATER;
    TransferAirHeater(*params, EDC_MERGE_STORE, unit);
    unit->LinkTo(params->targetSet);
    ArdMarkModified();
    airhtObj = unit;
    unit = nullptr;
  }
  CDE_POINT;
  CDE_TREAT { delete unit; }
  CDE_DONE;
}

TArdAirHeaterSprite::TArdAirHeaterSprite(const TArdAirHeaterSprite& airht) : TEdcDrawSprite(airht) {
  CDE_ASSERT(airht.airhtObj != NULL);
  // Same hand-over pattern as creation: the copy is linked into the original's list and is deleted
  // only if linking fails.
  EmAIRHEATER* unit = nullptr;
  CDE_ENTER();
  CDE_TRY {
    unit = new EmAIRHEATER(*airht.airhtObj);
    unit->LinkTo(airht.airhtObj->GetList());
    ArdMarkModified();
    airhtObj = unit;
    unit = nullptr;
  }
  CDE_POINT;
  CDE_TREAT { delete unit; }
  CDE_DONE;
}

EmAIRHEATER* TArdAirHeaterSprite::Object() const {
  CDE_ASSERT(airhtObj != NULL);
  return airhtObj;
}

void TArdAirHeaterSprite::Discard() {
  // Discard deletes the unit itself and nulls the pointer, which Object and the geometry code then
  // assert against.
  delete airhtObj;
  airhtObj = nullptr;
  ArdMarkModified();
}

TRect TArdAirHeaterSprite::GetSymbolRect(const AgPOINT& position) const {
  CDE_ASSERT(airhtObj != NULL);
  // Without a type the box is empty, so the symbol reduces to the number ellipse.
  if (airhtObj->typeName[0] == '\0') return TRect(0, 0, 0, 0);
  const auto* ly = static_cast<const TArdAirHeaterLayer*>(GetLayer());
  CDE_ASSERT(ly != NULL);
  const TEdcAxes& axes = GetAxes();
  const AgPOINT half = airhtObj->size / 2;
  const TPoint a = axes.PointToPixel(position + half), b = axes.PointToPixel(position - half);
  // The two corners may map either way round on screen, hence min and max; the + 1 makes the right
  // and bottom edges inclusive.
  TRect r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1, std::max(a.y, b.y) + 1);
  // Room for the number ellipse with a margin on every side.
  const int dx = std::max(0, ly->labelRadiusX + ly->minSymbolSize.x - r.Width() / 2);
  // Example: x radius 10, symbol x 3 and a footprint 12 pixels wide give dx = max(0, 10 + 3 - 6) =
  // 7, so the box grows to 26. Vertically the margin is the part size.
  const int dy = std::max(0, ly->labelRadiusY + ly->minPartSize.y - r.Height() / 2);
  return TRect(r.left - dx, r.top - dy, r.right + dx, r.bottom + dy);
}

void TArdAirHeaterSprite::Update(TDC* dc) {
  CDE_ENTER();
  // Corners are rounded by a quarter of the box, at least 2, and the foot is t = max(h / 10, part
  // y) thick. The body stops t above the bottom and the foot covers the last 2t, inset by half the
  // corner width. Example: a 40 x 30 box with part y 2 gives corner (10, 7), t 3, and foot corner
  // (4, 3). An untyped unit gets an empty box, but hasType keeps it from being used.
  CDE_TRY {
    TEdcDrawSprite::Update(dc);
    CDE_CHECK;
    const auto* ly = static_cast<const TArdAirHeaterLayer*>(GetLayer());
    CDE_ASSERT(ly != NULL && airhtObj != NULL);
    centre = GetAxes().PointToPixel(airhtObj->position);
    const TRect r = GetSymbolRect(airhtObj->position);
    const int w = r.Width(), h = r.Height();
    bodyCorner = TPoint(std::max(2, w / 4), std::max(2, h / 4));
    const int t = std::max(h / 10, ly->minPartSize.y);
    bodyRect = TRect(r.left, r.top, r.right, r.bottom - t);
    footRect = TRect(r.left + bodyCorner.x / 2, r.bottom - 2 * t, r.right - bodyCorner.x / 2, r.bottom);
    footCorner = TPoint(t * bodyCorner.x / bodyCorner.y, t);
    hasType = airhtObj->typeName[0] != '\0';
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

bool TArdAirHeaterSprite::HitTest(const TPoint& point) {
  // The base hit test comes first, then the number ellipse, then body or foot only when a type is
  // drawn.
  if (TEdcDrawSprite::HitTest(point)) return true;
  const auto* ly = static_cast<const TArdAirHeaterLayer*>(GetLayer());
  CDE_ASSERT(ly != NULL);
  if (PtInEllipse(LabelEllipse(centre, *ly), point)) return true;
  return hasType && (bodyRect.Contains(point) || footRect.Contains(point));
}

void TArdAirHeaterSprite::Paint(TDC* dc) {
  const auto* ly = static_cast<const TArdAirHeaterLayer*>(GetLayer());
  CDE_ASSERT(ly != NULL);
  if (dc == nullptr) return;
  const COLORREF fg = StateColor(), bg = ArdLabelBackground(*this);
  const TPen oldPen = dc->SelectObject(TPen(fg, 1, PS_SOLID));
  const TBrush oldBrush = dc->SelectObject(TBrush(fg));
  if (hasType) {
    // The foot is drawn first so the body covers its upper half.
    dc->RoundRect(footRect, footCorner);
    const COLORREF oldBk = dc->SetBkColor(bg), oldText = dc->SetTextColor(fg);
    // A monochrome pattern brush takes its two colours from the text and background colours set
    // just above, which are restored once the body is drawn.
    dc->SelectObject(TBrush(TBitmap(8, 8, 1, 1, kChecker)));
    dc->RoundRect(bodyRect, bodyCorner);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBk);
  }
  // The ellipse is drawn last, filled with the background colour, so the number stays readable
  // over the body.
  dc->SelectObject(TBrush(bg));
  dc->Ellipse(LabelEllipse(centre, *ly));
  ArdDrawLabel(*dc, ArdLabelFont(ly->labelFace, ly->labelSize), fg, centre, label);
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}

void TArdAirHeaterSprite::GetFrame(TEdcDrawFrame& aFrame, double angle) {
  CDE_ASSERT(airhtObj != NULL);
  const AgPOINT at(airhtObj->position.x, airhtObj->position.y, 0);
  // A unit without a type is framed by its position alone.
  if (airhtObj->typeName[0] == '\0') {
    const AgPOINT point[1] = {at};
    EdcPointsFrame(point, 1, at, angle, 0.0, aFrame);
    return;
  }
  // The footprint lies along the plan's axes whatever the frame's angle.
  const double l = airhtObj->size.x / 2, w = airhtObj->size.y / 2;
  // The corners are taken about the position with z set to 0, so height does not enter the frame.
  const AgPOINT corners[4] = {at + AgPOINT(-l, -w, 0), at + AgPOINT(l, -w, 0), at + AgPOINT(l, w, 0),
                              at + AgPOINT(-l, w, 0)};
  EdcPointsFrame(corners, 4, at, angle, 0.0, aFrame);
}

TEdcDrawSprite* TArdAirHeaterSprite::ApplyDrag(TEdcDrawDrag& drag) {
  TArdAirHeaterSprite* target = this;
  TArdAirHeaterSprite* copy = nullptr;
  CDE_ENTER(static_cast<TEdcDrawSprite*>(nullptr));
  CDE_TRY {
    if (drag.mode & EDC_DRAWDRAGCOPY) {
      TEdcSpriteLayer* ly = GetLayer();
      CDE_ASSERT(ly != NULL);
      copy = new TArdAirHeaterSprite(*this);
      CDE_CHECK;
      ly->AddSprite(copy);
      CDE_CHECK;
      ly->Select(this, false, nullptr);
      ly->Select(copy, true, nullptr);
      target = copy;
      // copy is cleared once the layer holds it, so a later failure does not delete a sprite that
      // is in the layer.
      copy = nullptr;
    }
    // Turns and grips leave a unit as it is.
    if ((drag.mode & EDC_DRAWDRAGMOVE) && !(drag.mode & EDC_DRAWDRAGHANDLE)) {
      EmAIRHEATER* dragObj = target->airhtObj;
      CDE_ASSERT(dragObj != NULL);
      // Plan drags move only in x and y.
      CDE_ASSERT(drag.shift.z == 0);
      dragObj->position.x += drag.shift.x;
      dragObj->position.y += drag.shift.y;
    }
    ArdMarkModified();
  }
  CDE_POINT;
  CDE_TREAT {
    delete copy;
    target = nullptr;
  }
  CDE_DONE;
  return target;
}

void TArdAirHeaterSprite::TrackDrag(TEdcDrawDrag& drag) {
  // Cleared first, so a drag that is not a plain move shows no feedback.
  tracking = false;
  if (!(drag.mode & EDC_DRAWDRAGMOVE) || (drag.mode & EDC_DRAWDRAGHANDLE)) return;
  CDE_ASSERT(airhtObj != NULL);
  const AgPOINT p = airhtObj->position + AgPOINT(drag.shift.x, drag.shift.y, 0);
  trackCentre = GetAxes().PointToPixel(p);
  trackRect = GetSymbolRect(p);
  trackRect.right += 1;
  trackRect.bottom += 1;
  tracking = true;
}

void TArdAirHeaterSprite::PaintFeedback(TDC* dc) {
  if (!tracking || dc == nullptr) return;
  const auto* ly = static_cast<const TArdAirHeaterLayer*>(GetLayer());
  CDE_ASSERT(ly != NULL);
  // XOR with white inverts the pixels, so painting the same feedback twice erases it.
  const int rop = dc->SetROP2(R2_XORPEN);
  // A typed unit shows a filled box without an outline, and an untyped one an outlined ellipse
  // without a fill.
  const TPen oldPen = dc->SelectObject(hasType ? TPen::Stock(NULL_PEN) : TPen(RGB(255, 255, 255), 1, PS_SOLID));
  const TBrush oldBrush = dc->SelectObject(hasType ? TBrush(RGB(255, 255, 255)) : TBrush::Stock(NULL_BRUSH));
  if (hasType) dc->RoundRect(trackRect, bodyCorner);
  else dc->Ellipse(LabelEllipse(trackCentre, *ly));
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
  dc->SetROP2(rop);
}
