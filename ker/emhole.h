// Building openings: rectangles set into an envelope surface, each with its own
// heat-transfer record.
#pragma once
#include <cstdint>
#include "ker/emthermal.h"
#include "lib/linkage.h"
#include "lib/matrix.h"
#include "lib/point.h"

class CdeMEDIUM;
class EmSURFACE;

enum { EM_HOLE_OWNTEMP = 1 };  // flags bit: the opening has its own far-side temperature

class EmHOLE : public LINK {
 public:
  int32_t flags = 0;
  char description[256] = {};
  AgPOINT size;     // x width, y height [m]
  AgPOINT centre;   // surface coordinates [m]
  double angle = 0; // about the centre in the surface plane [rad]
  EmTHERMAL thermal;
  AgPOINT corners[4];  // surface coordinates, valid after Update
  AgMATRIX frame;      // hall -> opening coordinates, valid after Update

  EmHOLE();
  EmHOLE(const EmHOLE& other);  // data only; corners and frame of a new opening
  ~EmHOLE() override;

  // Corners and frame from size, centre, angle and the owning surface.
  void Update();
  // The owning surface; the opening must be in a surface's set.
  EmSURFACE* Surface() const;
  // The opening's record with its area split at a height in surface coordinates;
  // without EM_HOLE_OWNTEMP the far side is the surface's.
  void SplitAreas(EmTHERMAL& out, double height) const;
  // Irradiance of the opening at a hall point, radiating thermal.radiant + offset.
  double Irradiance(const AgPOINT& p, double offset) const;

  void Read(CdeMEDIUM& s);         // guarded
  void Write(CdeMEDIUM& s) const;  // guarded
};

class EmHOLESET : public LIST {
 public:
  EmSURFACE* surface = nullptr;  // the surface that owns the set
};
