/*
 * Holds zones of the floor plan as size, position and angle, each streamed as one record inside an
 * enclosing set record.
 */
#include "ker/emzone.h"

#include "ker/emreal.h"
#include "lib/exception.h"
#include "lib/medium.h"

namespace {
// The record's reals: size, position, angle.
constexpr EmRANGE kReals[5] = {EM_LENGTH, EM_LENGTH, EM_LENGTH, EM_LENGTH, EM_ANYREAL};
}  // namespace

EmZONE::EmZONE() = default;

// Starts with a fresh LINK, so the copy belongs to no set.
EmZONE::EmZONE(const EmZONE& other)
    : LINK(), size(other.size), position(other.position), angle(other.angle) {}

EmZONE::~EmZONE() = default;

void EmZONE::Read(CdeMEDIUM& s) {
  CDE_ENTER();
  CDE_TRY {
    s.ReadBegin(); CDE_CHECK;
    double v[5];
    for (int i = 0; i < 5; ++i) {
      // The four lengths are read against the length range and the angle against any real; z of
      // size and position stays 0.
      v[i] = EmReadReal(s, kReals[i]); CDE_CHECK;
    }
    size = AgPOINT(v[0], v[1], 0);
    position = AgPOINT(v[2], v[3], 0);
    angle = v[4];
    s.ReadEnd(1); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmZONE::Write(CdeMEDIUM& s) const {
  CDE_ENTER();
  CDE_TRY {
    s.WriteBegin(0); CDE_CHECK;
    const double v[5] = {size.x, size.y, position.x, position.y, angle};
    for (int i = 0; i < 5; ++i) {
      EmWriteReal(s, v[i], kReals[i]); CDE_CHECK;
    }
    s.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

EmBOX EmZONESET::GetBox() const {
  EmBOX box;
  for (const LINK* l = GetFirst(); l != nullptr; l = l->GetNext())
    EmBoxAddPoint(box, static_cast<const EmZONE*>(l)->position, l == GetFirst());
  return box;
}

void EmZONESET::Read(CdeMEDIUM& s) {
  EmZONE* zone = nullptr;
  CDE_ENTER();
  CDE_TRY {
    DeleteAll();
    s.ReadBegin(); CDE_CHECK;
    while (!s.GetOver()) {
      // Zones are read until the set record ends; the pointer is cleared once linked, so CDE_TREAT
      // deletes only an unlinked zone.
      zone = new EmZONE;
      zone->Read(s); CDE_CHECK;
      zone->LinkTo(this);
      zone = nullptr;
    }
    s.ReadEnd(1); CDE_CHECK;
  }
  CDE_POINT;
  CDE_TREAT { delete zone; }
  CDE_DONE;
}

void EmZONESET::Write(CdeMEDIUM& s) const {
  CDE_ENTER();
  CDE_TRY {
    s.WriteBegin(0); CDE_CHECK;
    for (const LINK* l = GetFirst(); l != nullptr; l = l->GetNext()) {
      static_cast<const EmZONE*>(l)->Write(s); CDE_CHECK;
    }
    s.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
