// The physical irradiation model of a gas-fired radiant emitter: a flat radiating
// surface of the emitter's length (model x) and width (model y), facing down, that
// gives off the radiant share of the nominal power as a grey Lambert radiator.
#pragma once
#include <string>

#include "lib/point.h"

struct EmitterType {
  std::string name;        // model file name, at most 13 characters
  std::string kind;        // "bright" (luminous ceramic) or "dark" (radiant tube)
  double length = 0;       // radiating surface along model x [m]
  double width = 0;        // radiating surface along model y [m]
  double height = 0;       // housing height [m]; stored in the model, used by nothing
  double nominalPower = 0; // [W]
  double lowPower = 0;     // second stage [W]; equal to the nominal power for one stage
  double radiantFraction = 0;
  double surfaceTemp = 0;  // mean temperature of the radiating surface [deg C]
  std::string text;        // description, at most 255 characters
};

// Ambient temperature of the emissivity check [deg C] and Stefan-Boltzmann constant.
inline constexpr double kAmbientTemp = 20.0;
inline constexpr double kSigma = 5.670374419e-8;

// Radiant power [W]: the radiant fraction of the nominal power.
double RadiantPower(const EmitterType& t);
// Radiant exitance of the surface [W/m2]: radiant power over its area.
double Exitance(const EmitterType& t);
// Emissivity the surface needs at its temperature to give off the radiant power
// against the ambient: above 1 no real surface of that size and temperature can.
double Emissivity(const EmitterType& t);

// Irradiance [W/m2] at model point p on an element parallel to the surface, from
// the view factor of a differential element to a parallel rectangle. p.z below a
// micrometre counts as a micrometre, which gives the limit values in the surface's
// own plane (the exitance under it, half of it on an edge, nothing beside it).
double SurfaceIrradiance(const EmitterType& t, const AgPOINT& p);

// The threshold below which the model's grid holds 0 [W/m2]: the radiant power
// spread over 5000 m2.
double StopIrradiance(const EmitterType& t);
