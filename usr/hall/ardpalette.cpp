#include "usr/hall/ardpalette.h"

#include "lib/exception.h"

namespace {

struct RGBDEF {
  unsigned char r, g, b;
};

// Both scales run from violet through reds and orange to a pale rose, so the
// lowest class and "mehr" look alike in either.
constexpr RGBDEF kScale12[] = {{112, 0, 120}, {112, 0, 0},   {150, 0, 0},   {188, 0, 0},
                               {218, 0, 0},   {235, 32, 0},  {235, 65, 0},  {235, 95, 0},
                               {235, 125, 0}, {235, 155, 0}, {235, 185, 0}, {235, 185, 175}};
constexpr RGBDEF kScale3[] = {{112, 0, 120}, {235, 32, 0}, {235, 185, 175}};
constexpr RGBDEF kCriteria[] = {{230, 160, 125}, {155, 155, 215}, {125, 125, 185}};

}  // namespace

TArdRoomPalette::TArdRoomPalette() {
  Reserve(31);
  if (CdeFailed()) return;  // XALLOC stays pending for the document
  AddColor(100, 100, 100, &neutral);
  for (const RGBDEF& c : kScale12) AddColor(c.r, c.g, c.b, &scale12);
  for (const RGBDEF& c : kScale3) AddColor(c.r, c.g, c.b, &scale3);
  for (const RGBDEF& c : kCriteria) AddColor(c.r, c.g, c.b, &criteria);
  AddColor(0, 0, 0, &greys);
  AddColor(50, 50, 50, &greys);
  for (int v = 66; v <= 194; v += 16) AddColor(v, v, v, &greys);
  AddColor(255, 255, 255, &greys);
}
