// The results of the last update of the hall: heat balance, temperatures, fuel,
// and the statistics of the irradiation map.
#pragma once

class TRoomEvaluation {
 public:
  double height;             // calculation height of the map [m]
  double minIrradiance;      // [W/m2]
  double maxIrradiance;
  double meanIrradiance;
  double irradianceSpread;   // standard deviation / mean; 0 when the mean is 0
  double heatLoss;           // design heat demand [W]
  double emitterPower;       // [W]
  double airHeaterPower;     // [W]
  double floorArea;          // [m2]
  double volume;             // [m3]
  double designAirTemp;      // at 1.5 m [deg C]: the achievable or the entered one
  double achievableAirTemp;  // [deg C]
  double fuelPerHour;        // fuel units per hour
  double annualFuel;         // fuel units per year
  double annualCost;         // currency per year
  char fuelUnit[32];         // with the report's markup

  TRoomEvaluation() { Clear(); }
  void Clear();
  // The air temperature at height h [m]: 0.3 K per metre above 1.5 m.
  double AirTempAt(double h) const { return designAirTemp + (h - 1.5) * 0.3; }
};
