/*
 * Implements the zone layer. Update derives the pixel rectangles of the person symbol from
 * symbolSize and the device's aspect before the base layer updates, so sprites painted afterwards
 * can use them. Reload rebuilds one sprite per zone of the set. With the rectangle tool, the zone
 * set is passed as the creation parameter, so CreateSprite can make a new outlined ARD_ZONE
 * sprite.
 */
#include "usr/hall/ardzonelayer.h"

#include <algorithm>

#include "ker/emzone.h"
#include "lib/exception.h"
#include "platform/dc.h"
#include "usr/framework/edcmath.h"
#include "usr/hall/ardzonesprite.h"

namespace {

// A part of width w (before the aspect) and height h with its top at y, centred
// on x = 0; the width made odd by grow (+1 or -1).
TRect SymbolPart(int w, double aspect, int y, int h, int grow) {
  // The width is scaled by the pixel aspect, and an even result is made odd by grow so that the
  // part centres on a pixel; for example, w 4 at aspect 1 with grow +1 gives 5, from -2 to 3.
  int width = RoundToInt(w * aspect);
  if (width % 2 == 0) width += grow;
  const int x0 = -width / 2;
  return TRect(x0, y, x0 + width, y + h);
}

}  // namespace

TArdZoneLayer::TArdZoneLayer(EmZONESET* aZoneSet, TEdcAxes* aAxes)
    : TEdcDrawLayer(ARD_ZONELAYER, aAxes, EDC_LoACTIVABLE | EDC_LoSHOWN | EDC_LoPRINTED | EDC_LoNOOPEN) {
  CDE_ASSERT(aZoneSet != NULL);
  zoneSet = aZoneSet;
}

void TArdZoneLayer::SetSymbolSize(int size) { symbolSize = std::max(size, 0); }

// Uses the given device, or the screen for a null dc. With symbolSize 48: head 8 high and 9 wide,
// gap 2, body 16 high and 17 wide, legs 22 high and 9 wide, and the stack of 48 starts at y -24.
// The minimums keep a tiny symbol visible.
void TArdZoneLayer::Update(TDC* dc) {
  CDE_ENTER();
  CDE_TRY {
    TScreenDC screen;
    const TDC& dev = dc != nullptr ? *dc : screen;
    const double aspect = double(dev.GetDeviceCaps(LOGPIXELSX)) / dev.GetDeviceCaps(LOGPIXELSY);
    const int s = symbolSize;
    const int headH = std::max(4 * s / 24, 3), bodyH = std::max(8 * s / 24, 4), legsH = std::max(11 * s / 24, 5);
    const int gap = std::max(s / 24, 1);
    int y = -(headH + gap + bodyH + legsH) / 2;
    headRect = SymbolPart(std::max(4 * s / 24, 3), aspect, y, headH, +1);
    y += headH + gap;
    bodyRect = SymbolPart(std::max(8 * s / 24, 5), aspect, y, bodyH, +1);
    y += bodyH;
    legsRect = SymbolPart(std::max(5 * s / 24, 3), aspect, y, legsH, -1);
    TEdcDrawLayer::Update(dc);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// The existing sprites are removed before the set is walked, so reloading starts from an empty
// layer; each link of the set is taken as an EmZONE.
void TArdZoneLayer::Reload(int) {
  DeleteAll(false);
  CDE_ENTER();
  CDE_TRY {
    for (LINK* l = zoneSet->GetFirst(); l != nullptr; l = l->GetNext()) {
      auto* spr = new TArdZoneSprite(static_cast<EmZONE*>(l));
      AddSprite(spr);
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void* TArdZoneLayer::GetCreationParams(std::uint32_t aToolId, bool) {
  // Only the rectangle tool gets the zone set; every other tool gets null.
  return aToolId == ARD_RECTCREATOR ? zoneSet : nullptr;
}

TEdcDrawSprite* TArdZoneLayer::CreateSprite(TEdcDrawCreation& creation) {
  // A creation by another tool, or one that CanCreate rejects, makes no sprite.
  if (creation.type != ARD_RECTCREATOR || !CanCreate(creation)) return nullptr;
  TArdZoneSprite* spr = nullptr;
  CDE_ENTER(static_cast<TEdcDrawSprite*>(nullptr));
  CDE_TRY {
    TEdcDrawCreation copy;
    copy.type = ARD_ZONE;
    copy.kind = creation.kind | EDC_DRAWRECT_OUTLINE;
    copy.params = creation.params;
    for (int i = 0; i < creation.points.Count(); i++) {
      // The dragged points are copied one by one into a creation retyped as ARD_ZONE with the
      // outline flag, which is the type the sprite constructor asserts.
      copy.points.Insert(creation.points[i]);
      CDE_CHECK;
    }
    spr = new TArdZoneSprite(copy);
    CDE_CHECK;
  }
  CDE_POINT;
  // On failure, the partly built sprite is deleted and null is returned.
  CDE_TREAT {
    delete spr;
    spr = nullptr;
  }
  CDE_DONE;
  return spr;
}
