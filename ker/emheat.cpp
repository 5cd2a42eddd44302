// The hall's heat computations: air temperature, volume and area, heat balance,
// yearly fuel and cost, fuel per hour.
#include <algorithm>
#include <cmath>
#include "ker/emmodel.h"
#include "ker/emroom.h"

namespace {

// Air: density 1.28 kg/m3 times heat capacity 1010 J/(kg K), per hour in seconds.
constexpr double kAirHeatPerVolume = 1.28 * 1010.0 / 3600.0;  // Wh/(m3 K)
constexpr double kHeatingValueGas = 33.4;       // MJ/m3
constexpr double kHeatingValuePropane = 43.13;  // MJ/kg

// A conductance [W/K] or a temperature span [K] below this counts as none: a
// quotient by less would leave the range of any figure of a hall.
constexpr double kNegligible = 1e-9;

// n / d, or otherwise when d is negligible.
double Quotient(double n, double d, double otherwise) {
  return std::fabs(d) > kNegligible ? n / d : otherwise;
}

struct TRANSMISSION {
  double uatBelow = 0, uatAbove = 0, uaBelow = 0, uaAbove = 0;
};

// An emitter heats the hall when its model can scale to its power; a model without
// a positive nominal power contributes nothing.
bool Heats(const EmEMITTER& e) { return e.model != nullptr && e.model->Head().nominalPower > 0; }

TRANSMISSION Transmission(const EmSURFACESET& set, double height) {
  TRANSMISSION t;
  set.TransmissionSums(t.uatBelow, t.uatAbove, t.uaBelow, t.uaAbove, height);
  return t;
}

}  // namespace

double EmROOM::HeatingValue() const {
  switch (info.fuel) {
    case EM_FUEL_GAS: return kHeatingValueGas;
    case EM_FUEL_PROPANE: return kHeatingValuePropane;
    default: return 0.0;
  }
}

double EmROOM::VentilationLoss() const {
  const double length = surfaces.Floor()->size.x;
  const double width = surfaces.Floor()->size.y;
  const double height = surfaces.FirstWall()->size.y;
  return info.airChanges * length * width * height * kAirHeatPerVolume;
}

double EmROOM::AirTemperature() const {
  const double height = surfaces.FirstWall()->size.y;
  const double hv = VentilationLoss();
  const double gains = airHeaters.TotalPower() + info.heatGain;

  // Radiant and convective power of the emitters, and the radiant-weighted height.
  double radiant = 0, convective = 0, moment = 0;
  for (LINK* l = emitters.GetFirst(); l != nullptr; l = l->GetNext()) {
    const EmEMITTER* e = static_cast<const EmEMITTER*>(l);
    if (!Heats(*e)) continue;
    const double f = e->model->Head().radiantFraction;
    radiant += f * e->power;
    convective += (1.0 - f) * e->power;
    moment += f * e->power * e->position.z;
  }
  double split = radiant != 0 ? moment / radiant : height;

  const TRANSMISSION s = Transmission(surfaces, split);
  // The convective power heats the upper zone, which loses through the envelope
  // above the split; radiant power and gains heat the lower zone with the air exchange.
  const double tUpper = Quotient(convective + s.uatAbove, s.uaAbove, 0.0);
  const double tLower =
      Quotient(radiant + gains + s.uatBelow + hv * info.tExchange, s.uaBelow + hv, tUpper);

  double t = tLower;
  if (tLower > tUpper) {
    // A warmer lower zone mixes the hall into one zone.
    t = Quotient(radiant + gains + convective + s.uatBelow + s.uatAbove + hv * info.tExchange,
                 s.uaBelow + s.uaAbove + hv, 0.0);
    split = height;
  }
  // From the middle of the lower zone to 1.5 m above the floor at 0.3 K per metre.
  if (t != 0) t -= (split * 0.5 - 1.5) * 0.3;
  return t;
}

void EmROOM::VolumeArea(double& volume, double& area) const {
  const double dx = std::fabs(box.corner1.x - box.corner2.x);
  const double dy = std::fabs(box.corner1.y - box.corner2.y);
  const double dz = std::fabs(box.corner1.z - box.corner2.z);
  volume = dx * dy * dz;
  area = dx * dy;
}

void EmROOM::HeatBalance(double& emitterPower, double& airPower, double& heatDemand) const {
  const double hv = VentilationLoss();
  const TRANSMISSION s = Transmission(surfaces, 0.0);  // the whole envelope above
  heatDemand = std::max(0.0, (s.uaAbove + hv) * info.tOperating -
                                 (hv * info.tExchange + s.uatAbove));
  emitterPower = 0;
  for (LINK* l = emitters.GetFirst(); l != nullptr; l = l->GetNext()) {
    const EmEMITTER* e = static_cast<const EmEMITTER*>(l);
    if (Heats(*e)) emitterPower += e->power;
  }
  airPower = airHeaters.TotalPower();
}

void EmROOM::AnnualEnergy(double& amount, double& cost) const {
  const double tMin = std::min({info.tExchange, info.floor.tAdjacent, info.ceiling.tAdjacent,
                                info.walls.tAdjacent});
  double emitterPower = 0, airPower = 0, demand = 0;
  HeatBalance(emitterPower, airPower, demand);

  // Shares of the design difference kept during and outside operation.
  const double span = info.tOperating - tMin;
  const double rOperating = Quotient(info.tOperating - info.tMeanOut, span, 0.0);
  const double rReduced = Quotient(info.tReduced - info.tMeanOut, span, 0.0);
  const double week = info.daysPerWeek / 7.0;
  const double hours = info.hoursPerDay;
  // Full-load hours per day.
  const double fullLoad =
      rOperating * week * hours + ((24.0 - hours) * week + 24.0 * (1.0 - week)) * rReduced;

  const double hu = HeatingValue();
  // 0.0036 MJ per Wh.
  amount = hu != 0 ? info.control * 0.65 * info.heatingDays * demand * fullLoad * 0.0036 / hu
                   : 0.0;
  cost = amount * info.price;
}

double EmROOM::FuelPerHour() const {
  const double hu = HeatingValue();
  if (hu <= 0) return 0.0;
  const double power = emitters.NominalPower() + airHeaters.TotalPower();
  // W to MJ per hour, with an efficiency of 0.9.
  return power * 3600.0 * (10.0 / 9.0) / hu * 1e-6;
}
