// Zones of permanent stay: rectangles of the floor plan, kept for the application.
#pragma once
#include "ker/embox.h"
#include "lib/linkage.h"
#include "lib/point.h"

class CdeMEDIUM;

class EmZONE : public LINK {
 public:
  AgPOINT size;      // x width, y height on the plan [m]; z stays 0
  AgPOINT position;  // placement point on the plan [m]; z stays 0
  double angle = 0;  // rotation on the plan [rad]

  EmZONE();
  EmZONE(const EmZONE& other);  // size, position and angle, in no set
  ~EmZONE() override;

  void Read(CdeMEDIUM& s);  // guarded
  void Write(CdeMEDIUM& s) const;
};

class EmZONESET : public LIST {
 public:
  EmBOX GetBox() const;
  void Read(CdeMEDIUM& s);  // guarded; deletes the zones first
  void Write(CdeMEDIUM& s) const;
};
