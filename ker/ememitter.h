// Emitters: radiant heaters hung in the hall, each with its counted model, position,
// angles and set power, and the set of the hall's emitters.
#pragma once
#include "ker/embox.h"
#include "lib/linkage.h"
#include "lib/matrix.h"
#include "lib/point.h"

class CdeMEDIUM;
class EmMODEL;

class EmEMITTER : public LINK {
 public:
  EmMODEL* model = nullptr;  // counted: the emitter holds one use
  AgPOINT position;          // hall coordinates [m]; z is the hanging height
  double planAngle = 0;      // about the vertical axis [rad], counter-clockwise
  double tilt = 0;           // about the emitter's own x axis [rad]
  double power = 0;          // set power [W]
  AgMATRIX frame;            // hall -> model space, valid after Update
  double factor = 0;         // power / nominal power, valid after Update

  EmEMITTER();
  EmEMITTER(const EmEMITTER& other);  // a new link with Assign(other)
  ~EmEMITTER() override;

  // Model (one more use), position, angles and power of other; not frame and factor.
  EmEMITTER& Assign(const EmEMITTER& other);
  // Releases the current model and keeps m, whose use the caller has counted.
  void SetModel(EmMODEL* m);
  void Reset();
  // Frame and factor; after every change and before Irradiance. A model whose
  // nominal power is 0 or less gives factor 0.
  void Update();
  // W/m2 at a hall point: the model's value times factor; 0 without a model.
  double Irradiance(const AgPOINT& p) const;

  // The emitter record (guarded). Read refuses a model name that is no plain file
  // name and numbers that are not finite (XCDE_INVOLVED); a model that does not
  // load passes its exception on and leaves the emitter without a model.
  void Read(CdeMEDIUM& s);
  void Write(CdeMEDIUM& s) const;
};

class EmEMITTERSET : public LIST {
 public:
  // Bounding box of the positions; (0,0,0)-(0,0,0) when empty.
  EmBOX GetBox() const;
  // Sum of the nominal powers of the emitters' models [W].
  double NominalPower() const;
  void UpdateAll();

  // The set record (guarded). Read deletes the emitters first; an emitter whose
  // record fails is not added.
  void Read(CdeMEDIUM& s);
  void Write(CdeMEDIUM& s) const;
};

// True when a model name read from a document is a plain file name: no "/", "\",
// ":" and not "." or "..".
bool EmIsModelFileName(const char* name);
