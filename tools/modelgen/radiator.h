// The physical irradiation model of a gas-fired radiant emitter: a flat radiating
// aperture of the emitter's length (model x) and width (model y), facing down, whose
// every element radiates the radiant share of the nominal power as a Lambert
// radiator inside the beam its reflector lets out, and nothing beyond it.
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

// The beam of a kind's reflector: the largest angle from the vertical at which it
// lets radiation out, along the emitter (in the vertical plane through model x) and
// across it (through model y) [deg]. The edge is soft: the cut-off angles spread
// evenly over +-kEdgeSpread around these.
struct Reflector {
  double along = 0;
  double across = 0;
};
inline constexpr double kEdgeSpread = 5.0;
// The reflector of a kind ("bright" or "dark").
Reflector KindReflector(const std::string& kind);

// Irradiance [W/m2] at model point p on an element parallel to the aperture, in
// closed form: for each cut-off, the view factor of the part of the aperture that
// sees p inside the beam, over the share of the hemisphere's projected solid angle
// that the beam holds. p.z below a micrometre counts as a micrometre, which gives
// the limit values in the aperture's own plane (the exitance under it, half of it
// on an edge, nothing beside it).
double SurfaceIrradiance(const EmitterType& t, const AgPOINT& p);

// The threshold below which the model's grid holds 0 [W/m2]: the radiant power
// spread over 20000 m2.
double StopIrradiance(const EmitterType& t);
// The depth to which a model reaches [m]: below it the irradiance is taken as 0,
// which ends the grid one metre further down.
inline constexpr double kModelDepth = 40.0;
