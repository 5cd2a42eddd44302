/*
 * Holds the introduction and conclusion texts with their stream records; each Write emits its
 * fields in the order its Read expects, inside one begin/end record.
 */
#include "ker/emtext.h"

#include <cstddef>

#include "lib/charstr.h"
#include "lib/exception.h"
#include "lib/medium.h"

EmARTICLE::EmARTICLE(int32_t aKind, const char* aHeading) : kind(aKind) {
  // A null heading leaves the zero-initialised heading empty; copying is bounded by the buffer
  // size.
  if (aHeading != nullptr) StrCopy(heading, aHeading, sizeof heading);
}

// kind and reserved are stored only after both reads succeeded, so a failure between them changes
// neither.
void EmARTICLE::Read(CdeMEDIUM& s) {
  CDE_ENTER();
  CDE_TRY {
    s.ReadBegin(); CDE_CHECK;
    int32_t k = s.ReadInt(); CDE_CHECK;
    int32_t r = s.ReadInt(); CDE_CHECK;
    kind = k;
    reserved = r;
    s.ReadStr(heading, sizeof heading); CDE_CHECK;
    s.ReadStr(text, sizeof text); CDE_CHECK;
    s.ReadEnd(1); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmARTICLE::Write(CdeMEDIUM& s) const {
  CDE_ENTER();
  CDE_TRY {
    s.WriteBegin(0); CDE_CHECK;
    s.WriteInt(kind); CDE_CHECK;
    s.WriteInt(reserved); CDE_CHECK;
    s.WriteStr(heading, -1); CDE_CHECK;
    s.WriteStr(text, -1); CDE_CHECK;
    s.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

EmCONCL::EmCONCL(const char* aHead, int32_t aDate) : date(aDate) {
  const char* head = aHead;
  // Unlike EmARTICLE's heading, this one is required.
  CDE_ASSERT(head != NULL);
  StrCopy(this->head, head, sizeof this->head);
}

// The text uses ReadText and WriteText, unlike head and author, so the two calls must stay paired.
void EmCONCL::Read(CdeMEDIUM& s) {
  CDE_ENTER();
  CDE_TRY {
    s.ReadBegin(); CDE_CHECK;
    s.ReadStr(head, sizeof head); CDE_CHECK;
    s.ReadText(text, sizeof text); CDE_CHECK;
    s.ReadStr(author, sizeof author); CDE_CHECK;
    date = s.ReadInt(); CDE_CHECK;
    s.ReadEnd(1); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmCONCL::Write(CdeMEDIUM& s) const {
  CDE_ENTER();
  CDE_TRY {
    s.WriteBegin(0); CDE_CHECK;
    s.WriteStr(head, -1); CDE_CHECK;
    s.WriteText(text, -1); CDE_CHECK;
    s.WriteStr(author, -1); CDE_CHECK;
    s.WriteInt(date); CDE_CHECK;
    s.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
