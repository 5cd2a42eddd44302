// Alignment records: the request that lines the selected objects up along a
// segment, and the node that carries one object through the alignment.
#pragma once
#include "lib/point.h"
#include "usr/framework/edcdrawrec.h"

#include <cstdint>

class TEdcDrawSprite;

// Request mode: one side value in the low three bits, the rest independent bits.
enum : std::uint32_t {
  EDC_DRAWALIGNBELOW = 1,       // the middle of each top edge goes onto the segment
  EDC_DRAWALIGNMIDDLE = 2,      // each centre goes onto the segment
  EDC_DRAWALIGNABOVE = 4,       // the middle of each bottom edge goes onto the segment
  EDC_DRAWALIGNSTRETCH = 0x08,  // spread along the segment
  EDC_DRAWALIGNSELORDER = 0x10, // in the order of selection, not sorted along the segment
  EDC_DRAWALIGNGAPS = 0x20,     // equal gaps, not equal centre distances
  EDC_DRAWALIGNVALUE = 0x40,    // the entered value as gap or distance
  EDC_DRAWALIGNROTATE = 0x80,   // turn every object first
  EDC_DRAWALIGNXAXIS = 0x100,   // angle from the x axis, not from the segment
};

struct TEdcDrawAlignSpec {
  std::uint32_t mode = 0;
  AgPOINT org = AgE0;   // segment start, world
  AgPOINT end = AgE0;   // segment end
  double angle = 0;     // radians
  double value = 0;     // gap or centre distance, world units
};

// One selected object during an alignment.
struct TEdcDrawAlignNode {
  TEdcDrawSprite* sprite = nullptr;  // not owned
  TEdcDrawFrame frame;               // bounding frame along the segment
  AgPOINT projected = AgE0;          // where the reference point goes, on the segment's line
  double t = 0;                      // signed distance of projected from org toward end
};
