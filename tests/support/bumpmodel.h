// An emitter model in memory for map tests: a smooth bump of irradiance that falls
// off from the emitter's axis and with depth, on a small grid of half extents
// reach x reach and depth layers, so that cells near the grid's edge matter.
#pragma once
#include <cmath>
#include <cstdio>

#include "ker/ememitter.h"
#include "ker/emmodel.h"

// A model with one use (the caller's); hand it to an emitter with SetModel.
inline EmMODEL* NewBumpModel(const char* name, double nominalPower, int reach = 6, int depth = 8) {
  EmMODELHEAD head;
  std::snprintf(head.name, sizeof head.name, "%s", name);
  head.size = AgPOINT(1.2, 0.4, 0.2);
  head.radiantFraction = 0.6;
  head.nominalPower = nominalPower;
  head.lowPower = nominalPower * 0.7;
  EmGRID* grid = nullptr;
  auto* model = new EmMODEL(head, &grid);
  model->used = 1;
  grid->Alloc(depth);
  for (int iz = 0; iz <= depth; ++iz) {
    grid->AllocLayer(iz, reach, reach);
    for (int iy = 0; iy <= reach; ++iy)
      for (int ix = -reach; ix <= reach; ++ix)
        grid->Set(ix, iy, iz, 900.0 / (1.0 + 0.3 * ix * ix + 0.5 * iy * iy + 0.1 * (iz - 5) * (iz - 5)) + 0.01 * ix);
  }
  return model;
}

// An emitter at p turned by planAngle and tilted by tilt, with its frame current.
inline EmEMITTER* AddBumpEmitter(LIST& set, EmMODEL* model, const AgPOINT& p, double planAngle, double tilt,
                                 double power) {
  auto* e = new EmEMITTER;
  e->SetModel(EmModelAddRef(model));
  e->position = p;
  e->planAngle = planAngle;
  e->tilt = tilt;
  e->power = power;
  e->Update();
  e->LinkTo(&set);
  return e;
}
