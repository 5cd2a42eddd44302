// Warm-air units of the hall and their set.
#pragma once
#include "ker/embox.h"
#include "lib/linkage.h"
#include "lib/point.h"

class CdeMEDIUM;

class EmAIRHEATER : public LINK {
 public:
  char typeName[32] = {};
  double power = 0;     // W
  double tempRise = 0;  // temperature rise of the air [deg C]
  double airFlow = 0;   // m3/h
  AgPOINT size;         // length, width, height [m]
  AgPOINT position;     // hall coordinates [m]

  EmAIRHEATER();
  EmAIRHEATER(const EmAIRHEATER& other);  // every field, in no set
  ~EmAIRHEATER() override;

  // The unit record (guarded); Write always writes the optional group.
  void Read(CdeMEDIUM& s);
  void Write(CdeMEDIUM& s) const;
};

class EmAIRHEATERSET : public LIST {
 public:
  EmBOX GetBox() const;
  // Installed warm-air power [W]: the sum of the units' power.
  double TotalPower() const;
  void Read(CdeMEDIUM& s);  // guarded; deletes the units first
  void Write(CdeMEDIUM& s) const;
};
