/*
 * Reads and writes the record of one warm-air unit and the record of a set of units, and gives a
 * set's total power and bounding box. A unit record is a group holding the type name, seven reals
 * for power, size and position, and then an optional group of a reserved real, air flow and
 * temperature rise. A set record is a group of unit records in list order. Set Read empties the
 * set first and links each unit only after its whole record has been read.
 */
#include "ker/emairheater.h"

#include "ker/emreal.h"
#include "lib/charstr.h"
#include "lib/exception.h"
#include "lib/medium.h"

namespace {
// The record's reals: power, size, position, a reserved slot, air flow, temperature rise.
constexpr EmRANGE kReals[10] = {EM_POWER,  EM_LENGTH, EM_LENGTH, EM_LENGTH,  EM_LENGTH,
                                EM_LENGTH, EM_LENGTH, EM_ANYREAL, EM_ANYREAL, EM_ANYREAL};
}  // namespace

EmAIRHEATER::EmAIRHEATER() = default;

// A fresh LINK makes the copy belong to no set, even when other is in one.
EmAIRHEATER::EmAIRHEATER(const EmAIRHEATER& other)
    : LINK(),
      power(other.power),
      tempRise(other.tempRise),
      airFlow(other.airFlow),
      size(other.size),
      position(other.position) {
  StrCopy(typeName, other.typeName, sizeof typeName);
}

EmAIRHEATER::~EmAIRHEATER() = default;

void EmAIRHEATER::Read(CdeMEDIUM& s) {
  CDE_ENTER();
  CDE_TRY {
    s.ReadBegin(); CDE_CHECK;
    s.ReadStr(typeName, sizeof typeName); CDE_CHECK;
    // Power, size, position.
    double v[7];
    for (int i = 0; i < 7; ++i) {
      v[i] = EmReadReal(s, kReals[i]); CDE_CHECK;
    }
    power = v[0];
    size = AgPOINT(v[1], v[2], v[3]);
    position = AgPOINT(v[4], v[5], v[6]);
    if (!s.GetOver()) {
      // This value is read without a range and dropped; Write puts 0.0 in its place, checked
      // against kReals[7].
      s.ReadReal(); CDE_CHECK;  // reserved, dropped
      // The record holds air flow before temperature rise, the reverse of the order of the fields.
      airFlow = EmReadReal(s, kReals[8]); CDE_CHECK;
      tempRise = EmReadReal(s, kReals[9]); CDE_CHECK;
    }
    s.ReadEnd(1); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmAIRHEATER::Write(CdeMEDIUM& s) const {
  CDE_ENTER();
  CDE_TRY {
    s.WriteBegin(0); CDE_CHECK;
    s.WriteStr(typeName, -1); CDE_CHECK;
    const double v[10] = {power,      size.x,     size.y, size.z,  position.x,
                          position.y, position.z, 0.0,    airFlow, tempRise};
    for (int i = 0; i < 10; ++i) {
      EmWriteReal(s, v[i], kReals[i]); CDE_CHECK;
    }
    s.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

EmBOX EmAIRHEATERSET::GetBox() const {
  EmBOX box;
  // The box is widened by each unit's position, not by its extent from size. Comparing with
  // GetFirst makes the first unit start the box.
  for (const LINK* l = GetFirst(); l != nullptr; l = l->GetNext())
    EmBoxAddPoint(box, static_cast<const EmAIRHEATER*>(l)->position, l == GetFirst());
  return box;
}

double EmAIRHEATERSET::TotalPower() const {
  double sum = 0;
  for (const LINK* l = GetFirst(); l != nullptr; l = l->GetNext())
    sum += static_cast<const EmAIRHEATER*>(l)->power;
  return sum;
}

void EmAIRHEATERSET::Read(CdeMEDIUM& s) {
  EmAIRHEATER* unit = nullptr;
  CDE_ENTER();
  CDE_TRY {
    DeleteAll();
    s.ReadBegin(); CDE_CHECK;
    while (!s.GetOver()) {
      unit = new EmAIRHEATER;
      unit->Read(s); CDE_CHECK;
      unit->LinkTo(this);
      // The pointer is cleared once the unit is linked, so the treat block deletes only a unit
      // whose record failed before it joined the set.
      unit = nullptr;
    }
    s.ReadEnd(1); CDE_CHECK;
  }
  CDE_POINT;
  CDE_TREAT { delete unit; }
  CDE_DONE;
}

void EmAIRHEATERSET::Write(CdeMEDIUM& s) const {
  CDE_ENTER();
  CDE_TRY {
    s.WriteBegin(0); CDE_CHECK;
    for (const LINK* l = GetFirst(); l != nullptr; l = l->GetNext()) {
      static_cast<const EmAIRHEATER*>(l)->Write(s); CDE_CHECK;
    }
    s.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
