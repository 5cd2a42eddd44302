// The hall's envelope: floor, ceiling and walls, each a rectangle in its own
// coordinates (x along axis1, y along axis2, z along axis1 x axis2) with its openings.
#pragma once
#include "ker/embox.h"
#include "ker/emhole.h"
#include "ker/emthermal.h"
#include "lib/linkage.h"
#include "lib/matrix.h"
#include "lib/point.h"

class CdeMEDIUM;

class EmSURFACE : public LINK {
 public:
  AgPOINT size;    // x along axis1, y along axis2 [m]
  AgPOINT origin;  // corner in hall coordinates [m]
  AgPOINT axis1;   // unit vector
  AgPOINT axis2;   // unit vector
  EmTHERMAL& thermal;  // owned by the hall's parameter record, shared
  AgMATRIX frame;      // hall -> surface coordinates, valid after Update
  EmHOLESET holes;

  explicit EmSURFACE(EmTHERMAL& rec);
  ~EmSURFACE() override;

  void SetGeometry(const AgPOINT& size, const AgPOINT& origin, const AgPOINT& axis1,
                   const AgPOINT& axis2);
  // Frame from origin and axes, then Update of every opening.
  void Update();
  EmHOLESET& Holes() { return holes; }
  const EmHOLESET& Holes() const { return holes; }
  // (0,0,0)-size widened to hold every opening's centre, in surface coordinates.
  EmBOX GetBox() const;
  // The surface's net record split at a height (openings taken off).
  void SplitAreas(EmTHERMAL& out, double height) const;
  // Transmission terms of the surface and its openings at a height:
  // sum U*A*tAdjacent below and above, sum U*A below and above.
  void TransmissionSums(double& uatBelow, double& uatAbove, double& uaBelow,
                        double& uaAbove, double height) const;
  // Irradiance of the surface's radiant value at a hall point [W/m2].
  double Irradiance(const AgPOINT& p) const;

  // Geometry record, then openings record (guarded). Read refuses null or parallel
  // axes and numbers that are not finite with XCDE_INVOLVED.
  void Read(CdeMEDIUM& s);
  void Write(CdeMEDIUM& s) const;
};

class EmSURFACESET : public LIST {
 public:
  // The first, second and third surface; the walls are the third and all later ones.
  EmSURFACE* Floor() const;
  EmSURFACE* Ceiling() const;
  EmSURFACE* FirstWall() const;

  // Deletes all surfaces and builds floor, ceiling and walls A to D of a box of
  // size (L, W, H). Guarded (XALLOC).
  void CreateBox(const AgPOINT& size, EmTHERMAL& floor, EmTHERMAL& ceiling,
                 EmTHERMAL& walls);
  void UpdateAll();
  // Surface temperature and radiant value of every record and opening for the air at t.
  void SurfaceTemperatures(double t);
  // The four sums over the whole envelope split at a height.
  void TransmissionSums(double& uatBelow, double& uatAbove, double& uaBelow,
                        double& uaAbove, double height) const;
  double Irradiance(const AgPOINT& p) const;

  // The surface set record (guarded): the first surface read is bound to floor, the
  // second to ceiling, every further one to walls.
  void Read(CdeMEDIUM& s, EmTHERMAL& floor, EmTHERMAL& ceiling, EmTHERMAL& walls);
  void Write(CdeMEDIUM& s) const;
};
