// Model production: filling a model's grid from an irradiance function, smoothing
// it and filling its holes. The application never calls these; the model generator
// does, and EmModelWrite stores the result.
#pragma once
#include <cstdint>

#include "lib/point.h"

class EmMODEL;

// The irradiance [W/m2] at a model-space point at the model's nominal power. It
// may be guarded code; an exception it leaves pending ends the computation.
using EmIRRADIANCEFN = double (*)(const AgPOINT& p, void* context);

// Samples f on the one-metre grid until it falls below stop, which is > 0
// (guarded). The outer shell of the grid is 0. A field that does not fall below
// stop within the grid bounds (EM_GRIDMAX, EM_LAYERMAX) raises XLIMIT.
void EmModelCompute(EmMODEL* model, EmIRRADIANCEFN f, void* context, double stop);
// count passes that pull every positive value of the inner layers towards the
// mean of its six neighbours by weight (0..1).
void EmModelSmooth(EmMODEL* model, double weight, int32_t count);
// count passes that fill the cells of the inner layers holding exactly 0 with the
// sixth of the sum of their neighbours; cells filled in a pass do not feed others.
void EmModelFillHoles(EmMODEL* model, int32_t count);
