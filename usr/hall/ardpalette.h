// The hall's part of the document palette: 31 colours in five ranges, among them
// the two colour scales of the irradiation map.
#pragma once
#include "usr/framework/edcpalette.h"

class TArdRoomPalette : public TEdcPalette {
 public:
  TEdcColorRange neutral;   // 1 colour
  TEdcColorRange scale12;   // the fine map scale, 12 colours
  TEdcColorRange scale3;    // the coarse map scale, 3 colours
  TEdcColorRange criteria;  // 3 colours
  TEdcColorRange greys;     // 12 colours, black to white

  TArdRoomPalette();
};
