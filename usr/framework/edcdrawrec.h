// Plain records of drawing objects: the frame along a direction with its nine
// reference points, the change request, the grip and the creation request.
// World coordinates in metres with y up, angles in radians counter-clockwise.
#pragma once
#include "lib/array.h"
#include "lib/point.h"
#include "platform/wintypes.h"

#include <cstdint>

// Indices of the frame's reference points.
enum : int {
  EDC_DRAWPTTOPLEFT = 0,      // (0, h)
  EDC_DRAWPTTOPRIGHT = 1,     // (w, h)
  EDC_DRAWPTBOTTOMLEFT = 2,   // (0, 0)
  EDC_DRAWPTBOTTOMRIGHT = 3,  // (w, 0)
  EDC_DRAWPTTOP = 4,          // (w/2, h)
  EDC_DRAWPTBOTTOM = 5,       // (w/2, 0)
  EDC_DRAWPTLEFT = 6,         // (0, h/2)
  EDC_DRAWPTRIGHT = 7,        // (w, h/2)
  EDC_DRAWPTCENTRE = 8,       // (w/2, h/2)
  EDC_DRAWPTCOUNT = 9,
};

// The frame of an object seen along frameAngle. A new frame is all zero.
struct TEdcDrawFrame {
  AgPOINT origin = AgE0;  // world position of the local point (0, 0)
  AgPOINT size = AgE0;    // w along the frame's x axis, h along its y axis, d
  double frameAngle = 0;  // direction of the frame's x axis
  double ownAngle = 0;    // the object's own rotation
  AgPOINT points[EDC_DRAWPTCOUNT];

  // Rebuilds the nine points from origin, size and frameAngle.
  void ComputePoints();
};

// Change request modes.
enum : std::uint32_t {
  EDC_DRAWDRAGMOVE = 0x01,      // move by shift
  EDC_DRAWDRAGHANDLE = 0x02,    // with MOVE: move only the grip handle
  EDC_DRAWDRAGROTATE = 0x04,    // rotate about centre by angle
  EDC_DRAWDRAGABSOLUTE = 0x08,  // with ROTATE: angle is the new own angle
  EDC_DRAWDRAGCOPY = 0x10,      // apply to a copy; never with HANDLE
};

struct TEdcDrawHandle;

// A change to apply to an object: copy, then rotate, then move.
struct TEdcDrawDrag {
  std::uint32_t mode = 0;
  std::uint32_t toolId = 0;
  AgPOINT shift = AgE0;
  TEdcDrawHandle* handle = nullptr;  // into the object's own grip array
  AgPOINT centre = AgE0;
  double angle = 0;
};

// Grip flags.
enum : std::uint32_t {
  EDC_HfSNAP = 1,     // a grip move snaps the grip's world point to the grid
  EDC_HfVISIBLE = 2,  // the grip is painted
};

// One grip of a drawing object.
struct TEdcDrawHandle {
  std::uint32_t flags = 0;
  TPoint centre;  // pixels
  TSize size;     // pixels
  AgPOINT point = AgE0;
  std::int32_t index = 0;  // which point of the object the grip stands for

  // The pixel box: centre - size/2 inclusive to centre + size/2 exclusive,
  // halves rounded toward zero.
  TRect Box() const;
  bool Contains(const TPoint& p) const { return Box().Contains(p); }
};

// A creation tool's request to a drawing layer; owns its points.
struct TEdcDrawCreation {
  std::uint32_t type = 0;  // the creating tool's id, or the object's type id
  std::uint32_t kind = 0;  // kind flags
  ARRAY<AgPOINT> points;   // world points
  void* params = nullptr;  // the layer's creation parameters, opaque here
};
