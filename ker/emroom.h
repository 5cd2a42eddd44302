// The hall model: box, parameters, emitters, warm-air units, envelope surfaces with
// their openings, zones, introduction and conclusion; its document stream and the
// hall's computations.
#pragma once
#include <cstdint>
#include "ker/emairheater.h"
#include "ker/embox.h"
#include "ker/ememitter.h"
#include "ker/eminfo.h"
#include "ker/emsurface.h"
#include "ker/emtext.h"
#include "ker/emzone.h"
#include "lib/point.h"

class CdeMEDIUM;

class EmROOM {
 public:
  // A hall of box (0,0,0)-(L,W,H) with its six surfaces and default parameters.
  // An allocation failure leaves XALLOC pending; the caller deletes the hall.
  EmROOM(double length, double width, double height, const char* introHeading,
         const char* conclHeading, int32_t date);
  EmROOM(const EmROOM&) = delete;
  EmROOM& operator=(const EmROOM&) = delete;
  ~EmROOM();

  EmEMITTERSET& Emitters() { return emitters; }
  EmAIRHEATERSET& AirHeaters() { return airHeaters; }
  EmSURFACESET& Surfaces() { return surfaces; }
  EmZONESET& Zones() { return zones; }
  EmARTICLE& Article() { return article; }
  EmCONCL& Conclusion() { return conclusion; }
  EmINFO& Info() { return info; }
  const EmEMITTERSET& Emitters() const { return emitters; }
  const EmAIRHEATERSET& AirHeaters() const { return airHeaters; }
  const EmSURFACESET& Surfaces() const { return surfaces; }
  const EmZONESET& Zones() const { return zones; }
  const EmARTICLE& Article() const { return article; }
  const EmCONCL& Conclusion() const { return conclusion; }
  const EmINFO& Info() const { return info; }

  EmBOX GetBox() const { return box; }

  // The document stream (guarded; exceptions pass on). Read refuses a surface set of
  // fewer than three surfaces with XCDE_INVOLVED; Write refuses what Read would.
  void Read(CdeMEDIUM& s);
  void Write(CdeMEDIUM& s) const;

  // The document file (guarded). Load opens the file for reading only and refuses
  // bytes after the document's end with XCDE_INVOLVED. Save writes a temporary file
  // of a short name beside it and renames it over the old one only after the whole
  // document was written and flushed, so a failed save keeps the previous file; a
  // symbolic link is saved through to its target and stays a link. A document that
  // the reader would refuse (a value outside its field's range, see emreal.h) is
  // refused with XCDE_INVOLVED before any file is touched.
  void Load(const char* name);
  void Save(const char* name) const;

  // Computations; they raise nothing and change nothing but their out parameters.
  // Heating value of the fuel [MJ per unit]: 33.4 gas, 43.13 propane, else 0.
  double HeatingValue() const;
  // Air temperature at 1.5 m above the floor [deg C]; 0 when nothing balances.
  double AirTemperature() const;
  void VolumeArea(double& volume, double& area) const;
  // Set power of the emitters with a model, warm-air power and design heat demand [W].
  void HeatBalance(double& emitterPower, double& airPower, double& heatDemand) const;
  // Fuel of the heating period [units per year] and its cost.
  void AnnualEnergy(double& amount, double& cost) const;
  // Fuel per hour at the installed nominal power [units per hour].
  double FuelPerHour() const;
  // Sum of the emitters' irradiance at a hall point [W/m2]; frames must be current.
  double Irradiance(const AgPOINT& p) const;
  // Resultant temperature [deg C] felt at an irradiance [W/m2] and air temperature.
  static double ResultantTemperature(double irradiance, double tAir);

 private:
  void ReadInfo(CdeMEDIUM& s);
  void WriteInfo(CdeMEDIUM& s) const;
  // Ventilation loss coefficient [W/K].
  double VentilationLoss() const;

  EmBOX box;
  EmINFO info;
  EmEMITTERSET emitters;
  EmAIRHEATERSET airHeaters;
  EmSURFACESET surfaces;  // bound to info.floor, info.ceiling, info.walls
  EmZONESET zones;
  EmARTICLE article;
  EmCONCL conclusion;
};
