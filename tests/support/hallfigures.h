// Every figure the evaluation of a hall gives, in the order the application asks
// for them, for tests and fuzz targets that check them all at once.
#pragma once
#include <vector>

#include "ker/emhole.h"
#include "ker/emroom.h"
#include "ker/emsurface.h"
#include "lib/point.h"

inline std::vector<double> HallFigures(EmROOM& room) {
  std::vector<double> out;
  room.Emitters().UpdateAll();
  room.Surfaces().UpdateAll();
  const double air = room.AirTemperature();
  out.push_back(air);
  room.Surfaces().SurfaceTemperatures(air);
  for (LINK* l = room.Surfaces().GetFirst(); l != nullptr; l = l->GetNext()) {
    const EmSURFACE* s = static_cast<const EmSURFACE*>(l);
    out.push_back(s->thermal.tSurface);
    out.push_back(s->thermal.radiant);
    for (LINK* h = s->holes.GetFirst(); h != nullptr; h = h->GetNext()) {
      out.push_back(static_cast<const EmHOLE*>(h)->thermal.tSurface);
      out.push_back(static_cast<const EmHOLE*>(h)->thermal.radiant);
    }
  }
  double a = 0, b = 0, c = 0;
  room.VolumeArea(a, b);
  out.insert(out.end(), {a, b});
  room.HeatBalance(a, b, c);
  out.insert(out.end(), {a, b, c});
  room.AnnualEnergy(a, b);
  out.insert(out.end(), {a, b, room.FuelPerHour()});
  // The irradiance on a 5 x 5 map of the box at 1 m, and below every emitter.
  const EmBOX box = room.GetBox();
  std::vector<AgPOINT> points;
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j)
      points.push_back(AgPOINT(box.corner1.x + (box.corner2.x - box.corner1.x) * (i + 0.5) / 5,
                               box.corner1.y + (box.corner2.y - box.corner1.y) * (j + 0.5) / 5,
                               box.corner1.z + 1));
  for (LINK* l = room.Emitters().GetFirst(); l != nullptr; l = l->GetNext()) {
    const AgPOINT& p = static_cast<const EmEMITTER*>(l)->position;
    points.push_back(AgPOINT(p.x, p.y, p.z - 2));
  }
  for (const AgPOINT& p : points) {
    const double e = room.Irradiance(p);
    out.push_back(e);
    out.push_back(room.Surfaces().Irradiance(p));
    out.push_back(EmROOM::ResultantTemperature(e, air));
  }
  return out;
}
