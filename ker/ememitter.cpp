/*
 * Keeps each emitter's counted model and places the emitter in the hall through a frame that maps
 * hall points into model space. It also reads and writes emitter records and set records. An
 * emitter record holds the model's file name, the position, the plan angle, the tilt and an
 * optional power. Update must run after any change, because Irradiance uses the frame and factor
 * that Update leaves.
 */
#include "ker/ememitter.h"

#include <algorithm>
#include <cmath>

#include "ker/emmodel.h"
#include "ker/emreal.h"
#include "lib/charstr.h"
#include "lib/exception.h"
#include "lib/medium.h"

bool EmIsModelFileName(const char* name) {
  for (const char* p = name; *p != '\0'; ++p)
    if (*p == '/' || *p == '\\' || *p == ':') return false;
  // Blanks around a name are dropped when it becomes a path.
  char trimmed[256];
  StrCopy(trimmed, name, sizeof trimmed);
  // Separators are checked on the untrimmed name and the dot names on the trimmed copy, so a dot
  // name with blanks around it is refused as well.
  StrTrim(trimmed, 0);
  return !StrMatch(trimmed, ".", 0) && !StrMatch(trimmed, "..", 0);
}

namespace {
// The record's reals: position, plan angle, tilt, power.
constexpr EmRANGE kReals[6] = {EM_LENGTH, EM_LENGTH, EM_LENGTH, EM_ANYREAL, EM_ANYREAL, EM_POWER};
}  // namespace

EmEMITTER::EmEMITTER() = default;

EmEMITTER::EmEMITTER(const EmEMITTER& other) : LINK() { Assign(other); }

// Gives back the one use of the model that the emitter holds.
EmEMITTER::~EmEMITTER() { SetModel(nullptr); }

EmEMITTER& EmEMITTER::Assign(const EmEMITTER& other) {
  if (&other != this) {
    // The new use is counted before SetModel releases the old one, so when both emitters share a
    // model its count does not pass through zero.
    SetModel(EmModelAddRef(other.model));
    position = other.position;
    planAngle = other.planAngle;
    tilt = other.tilt;
    power = other.power;
  }
  return *this;
}

void EmEMITTER::SetModel(EmMODEL* m) {
  EmModelRelease(model);
  model = m;
}

void EmEMITTER::Reset() {
  SetModel(nullptr);
  position = AgPOINT(0, 0, 0);
  planAngle = tilt = power = 0;
}

void EmEMITTER::Update() {
  frame.SetIdentity();
  // The negated position, plan angle and tilt are applied in this order, so the tilt acts about
  // the emitter's own x axis after the plan rotation.
  frame.Translate(-position);
  frame.RotateZ(-planAngle);
  frame.RotateX(-tilt);
  frame.Mirror(0);
  double nominal = model != nullptr ? model->Head().nominalPower : 0.0;
  // Example: a power of 6000 W on a model with a nominal power of 4000 W gives factor 1.5. The
  // isfinite check catches a quotient that overflows, such as a huge power over a tiny nominal
  // power.
  factor = nominal > 0 ? power / nominal : 0.0;
  if (!std::isfinite(factor)) factor = 0.0;
}

double EmEMITTER::Irradiance(const AgPOINT& p) const {
  if (model == nullptr) return 0.0;
  return model->Value(frame.Transform(p)) * factor;
}

void EmEMITTER::Read(CdeMEDIUM& s) {
  CDE_ENTER();
  // The current model is dropped before the name is checked, so a refused name or a model that
  // fails to load leaves the emitter without a model.
  CDE_TRY {
    s.ReadBegin(); CDE_CHECK;
    char name[32] = "";
    s.ReadStr(name, sizeof name); CDE_CHECK;
    SetModel(nullptr);
    if (!EmIsModelFileName(name)) CDE_RAISE(XCDE_INVOLVED);
    EmMODEL* m = EmModelGet(name); CDE_CHECK;
    SetModel(m);
    // Position, plan angle, tilt.
    double v[5];
    for (int i = 0; i < 5; ++i) {
      v[i] = EmReadReal(s, kReals[i]); CDE_CHECK;
    }
    position = AgPOINT(v[0], v[1], v[2]);
    planAngle = v[3];
    tilt = v[4];
    if (!s.GetOver()) {
      power = EmReadReal(s, kReals[5]); CDE_CHECK;
    } else {
      // When the optional power is absent, the emitter runs at its model's nominal power.
      power = model != nullptr ? model->Head().nominalPower : 0.0;
    }
    s.ReadEnd(1); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmEMITTER::Write(CdeMEDIUM& s) const {
  CDE_ENTER();
  // Refusing a name that is not a plain file name keeps Write from producing a record that Read
  // would refuse.
  CDE_TRY {
    s.WriteBegin(0); CDE_CHECK;
    const char* name = model != nullptr ? model->Head().name : "";
    if (!EmIsModelFileName(name)) CDE_RAISE(XCDE_INVOLVED);
    s.WriteStr(name, -1); CDE_CHECK;
    const double v[6] = {position.x, position.y, position.z, planAngle, tilt, power};
    for (int i = 0; i < 6; ++i) {
      EmWriteReal(s, v[i], kReals[i]); CDE_CHECK;
    }
    s.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

EmBOX EmEMITTERSET::GetBox() const {
  EmBOX box;
  for (const LINK* l = GetFirst(); l != nullptr; l = l->GetNext())
    EmBoxAddPoint(box, static_cast<const EmEMITTER*>(l)->position, l == GetFirst());
  return box;
}

double EmEMITTERSET::NominalPower() const {
  double sum = 0;
  for (const LINK* l = GetFirst(); l != nullptr; l = l->GetNext()) {
    const EmMODEL* m = static_cast<const EmEMITTER*>(l)->model;
    // A nominal power below 0 counts as 0, and the emitter's set power plays no part in this sum.
    if (m != nullptr) sum += std::max(0.0, m->Head().nominalPower);
  }
  return sum;
}

void EmEMITTERSET::UpdateAll() {
  for (LINK* l = GetFirst(); l != nullptr; l = l->GetNext()) static_cast<EmEMITTER*>(l)->Update();
}

void EmEMITTERSET::Read(CdeMEDIUM& s) {
  EmEMITTER* e = nullptr;
  CDE_ENTER();
  CDE_TRY {
    DeleteAll();
    s.ReadBegin(); CDE_CHECK;
    while (!s.GetOver()) {
      e = new EmEMITTER;
      e->Read(s); CDE_CHECK;
      e->LinkTo(this);
      e = nullptr;
    }
    s.ReadEnd(1); CDE_CHECK;
  }
  CDE_POINT;
  CDE_TREAT { delete e; }
  CDE_DONE;
}

void EmEMITTERSET::Write(CdeMEDIUM& s) const {
  CDE_ENTER();
  CDE_TRY {
    s.WriteBegin(0); CDE_CHECK;
    for (const LINK* l = GetFirst(); l != nullptr; l = l->GetNext()) {
      static_cast<const EmEMITTER*>(l)->Write(s); CDE_CHECK;
    }
    s.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
