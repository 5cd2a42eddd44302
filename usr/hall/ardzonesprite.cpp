/*
 * Implements the zone sprite, which mirrors one EmZONE: Reload copies size, centre and angle from
 * the zone, and Changed copies them back and marks the hall modified. Creation and copying build a
 * new zone, link it into a set and only then let the sprite refer to it, so a failure deletes the
 * unfinished zone. Hit testing and painting take the symbol height and parts from the owning zone
 * layer, so that layer's Update must have run first.
 */
#include "usr/hall/ardzonesprite.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ker/emzone.h"
#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcmath.h"
#include "usr/hall/ardplanlabel.h"
#include "usr/hall/ardzonelayer.h"

namespace {

constexpr double kPi = std::numbers::pi;

TRect Shifted(const TRect& r, const TPoint& p) { return TRect(r.left + p.x, r.top + p.y, r.right + p.x, r.bottom + p.y); }

}  // namespace

TArdZoneSprite::TArdZoneSprite(EmZONE* object) : TEdcDrawRect(ARD_ZONE) {
  CDE_ASSERT(object != NULL);
  zoneObj = object;
  // Zones loaded from the model get the outline flag here, as drawn zones get it from the layer.
  kind |= EDC_DRAWRECT_OUTLINE;
  // Reload takes the rectangle from the zone, so the sprite starts with the zone's stored size,
  // position and angle.
  Reload(0);
}

TArdZoneSprite::TArdZoneSprite(const TEdcDrawCreation& creation) : TEdcDrawRect(creation) {
  CDE_ASSERT(creation.type == ARD_ZONE);
  auto* zoneSet = static_cast<EmZONESET*>(creation.params);
  CDE_ASSERT(zoneSet != NULL);
  EmZONE* z = nullptr;
  CDE_ENTER();
  // z is cleared once zoneObj holds the new zone, so the treatment deletes whichever pointer holds
  // it; Changed then writes the dragged rectangle into the zone.
  CDE_TRY {
    z = new EmZONE;
    z->LinkTo(zoneSet);
    ArdMarkModified();
    zoneObj = z;
    z = nullptr;
    Changed();
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_TREAT {
    delete (zoneObj != nullptr ? zoneObj : z);
    zoneObj = nullptr;
  }
  CDE_DONE;
}

// The zone is copied, linked to the source zone's list and only then handed to zoneObj; if that
// fails, the copy is deleted.
TArdZoneSprite::TArdZoneSprite(const TArdZoneSprite& zone) : TEdcDrawRect(zone) {
  CDE_ASSERT(zone.zoneObj != NULL);
  EmZONE* z = nullptr;
  CDE_ENTER();
  CDE_TRY {
    z = new EmZONE(*zone.zoneObj);
    z->LinkTo(zone.zoneObj->GetList());
    ArdMarkModified();
    zoneObj = z;
    z = nullptr;
  }
  CDE_POINT;
  CDE_TREAT { delete z; }
  CDE_DONE;
}

EmZONE* TArdZoneSprite::GetZone() const {
  CDE_ASSERT(zoneObj != NULL);
  return zoneObj;
}

// After this the zone is gone from the model, and the asserting methods GetZone, Changed and
// Reload must not be called.
void TArdZoneSprite::Discard() {
  delete zoneObj;
  zoneObj = nullptr;
  ArdMarkModified();
}

void TArdZoneSprite::Changed() {
  CDE_ASSERT(zoneObj != NULL);
  zoneObj->size = size;
  zoneObj->position = centre;
  zoneObj->angle = angle;
  ArdMarkModified();
}

void TArdZoneSprite::Reload(int) {
  CDE_ASSERT(zoneObj != NULL);
  size = zoneObj->size;
  centre = zoneObj->position;
  angle = zoneObj->angle;
}

TEdcDrawSprite* TArdZoneSprite::Clone() {
  TArdZoneSprite* copy = nullptr;
  CDE_ENTER(static_cast<TEdcDrawSprite*>(nullptr));
  CDE_TRY {
    copy = new TArdZoneSprite(*this);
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

// e and d turn the direction by quarter turns for a negative width or height, so that the offset
// points into the rectangle from pixels[0]; with both sizes positive and angle 0, the direction is
// -pi/4.
TPoint TArdZoneSprite::SymbolCentre(int x, int h) const {
  // The bisector of the corner where the drawing started, pointing inward.
  const double e = size.y < 0 ? kPi / 2 : 0.0;
  const double d = size.x >= 0 ? 0.0 : (size.y >= 0 ? kPi / 2 : -kPi / 2);
  const TPoint v = EllipsePoint(TPoint(x, h), e - angle - kPi / 4 - d);
  return TPoint(pixels[0].x + v.x, pixels[0].y + v.y);
}

// Picks through the outline first; otherwise it tests a square around the symbol centre with a
// half side of h times cos(pi/4), for example 34 pixels each way for h 48.
bool TArdZoneSprite::HitTest(const TPoint& point) {
  if (TEdcDrawRect::HitTest(point)) return true;
  auto* ly = static_cast<TArdZoneLayer*>(GetLayer());
  CDE_ASSERT(ly != NULL);
  const int h = ly->SymbolHeight();
  const TPoint p = SymbolCentre(h, h);
  const int rx = RoundToInt(h * std::cos(kPi / 4)), ry = RoundToInt(h * std::sin(kPi / 4));
  return p.x - rx <= point.x && point.x < p.x + rx && p.y - ry <= point.y && point.y < p.y + ry;
}

void TArdZoneSprite::Paint(TDC* dc) {
  auto* ly = static_cast<TArdZoneLayer*>(GetLayer());
  CDE_ASSERT(ly != NULL);
  if (dc == nullptr) return;
  const COLORREF fg = StateColor();
  const int h = ly->SymbolHeight();
  // The outline pen scales with the symbol at h/24 pixels, but at least 2; for example, h 72 gives
  // 3.
  const TPen oldPen = dc->SelectObject(TPen(fg, std::max(2, h / 24), PS_SOLID));
  const TBrush oldBrush = dc->SelectObject(TBrush::Stock(HOLLOW_BRUSH));
  if (outlineCount > 1) dc->Polygon(outline, outlineCount);

  // The offset's x radius is widened by the device's pixel aspect, while HitTest uses h for both
  // radii.
  const int x = int(h * (double(dc->GetDeviceCaps(LOGPIXELSX)) / dc->GetDeviceCaps(LOGPIXELSY)));
  const TPoint p = SymbolCentre(x, h);
  dc->SelectObject(TPen(fg, 1, PS_SOLID));
  dc->SelectObject(TBrush(fg));
  // The layer's parts lie about the origin, and shifting them by p places head, body and legs
  // around the symbol centre, filled in the state colour.
  dc->Ellipse(Shifted(ly->headRect, p));
  dc->Rectangle(Shifted(ly->bodyRect, p));
  dc->Rectangle(Shifted(ly->legsRect, p));
  dc->SelectObject(oldBrush);
  dc->SelectObject(oldPen);
}
