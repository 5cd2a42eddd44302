// Irradiance at a point of the hall and the resultant temperature a person feels.
#include <algorithm>
#include <cmath>
#include "ker/emroom.h"

double EmROOM::Irradiance(const AgPOINT& p) const {
  double sum = 0;
  for (const LINK* l = emitters.GetFirst(); l != nullptr; l = l->GetNext())
    sum += static_cast<const EmEMITTER*>(l)->Irradiance(p);
  return sum;
}

double EmROOM::ResultantTemperature(double irradiance, double tAir) {
  constexpr double kSigma = 5.6687e-8;  // W/(m2 K4)
  const double t = tAir + 273.15;
  // A strongly negative irradiance would take a root of a negative number.
  const double radicand = std::max(0.0, t * t * t * t + irradiance / kSigma);
  const double tRadiant = std::sqrt(std::sqrt(radicand)) - 273.15;
  return ((tAir + tRadiant) * 0.5 + tAir) * 0.5;
}
