/*
 * Reads and writes one catalogue record for a warm-air unit type. kFigures drives both directions,
 * so the seven reals after the name keep one order and one range each. The copy constructor
 * duplicates only the display name and the data.
 */
#include "usr/hall/ardairheatertype.h"

#include "ker/emreal.h"
#include "lib/charstr.h"
#include "lib/exception.h"

namespace {

// The record's figures after the type name, in file order, with the ranges under
// which a unit holds them in a document; null marks the reserved slot.
struct FIGURE {
  // A member pointer into the record; null marks the reserved slot.
  TEdcFloat TArdAirHeaterTypeParams::*value;
  EmRANGE range;
};
// Adding, removing or reordering an entry changes the file format for both Read and Write.
constexpr FIGURE kFigures[] = {
    {&TArdAirHeaterTypeParams::power, EM_POWER},
    {nullptr, EM_ANYREAL},
    {&TArdAirHeaterTypeParams::airFlow, EM_ANYREAL},
    {&TArdAirHeaterTypeParams::tempRise, EM_ANYREAL},
    {&TArdAirHeaterTypeParams::length, EM_LENGTH},
    {&TArdAirHeaterTypeParams::width, EM_LENGTH},
    {&TArdAirHeaterTypeParams::height, EM_LENGTH},
};

}  // namespace

TArdAirHeaterTypeItem::TArdAirHeaterTypeItem() = default;

TArdAirHeaterTypeItem::TArdAirHeaterTypeItem(TArdAirHeaterTypeItem& from) : TEdcCtlgItem() {
  StrCopy(GetName(), from.GetName(), EDC_CTLG_NAME);
  data.CopyValues(from.data);
}

TArdAirHeaterTypeItem::~TArdAirHeaterTypeItem() = default;

void TArdAirHeaterTypeItem::BuildName(char* buffer, int size) {
  // The type name also serves as the item's display name.
  StrCopy(buffer, data.typeName.val, size);
}

void TArdAirHeaterTypeItem::Read(CdeMEDIUM& medium, int) {
  CDE_ENTER();
  CDE_TRY {
    medium.ReadBegin(); CDE_CHECK;
    data.typeName.id = EDC_VVAL;
    medium.ReadStr(data.typeName.val, data.typeName.max); CDE_CHECK;
    for (const FIGURE& f : kFigures) {
      if (f.value == nullptr) {
        // The reserved real is read with no range check and dropped.
        medium.ReadReal(); CDE_CHECK;  // reserved: any value
      } else {
        const double v = EmReadReal(medium, f.range); CDE_CHECK;
        (data.*f.value).Set(v);
      }
    }
    medium.ReadEnd(1); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TArdAirHeaterTypeItem::Write(CdeMEDIUM& medium) {
  CDE_ENTER();
  CDE_TRY {
    medium.WriteBegin(0); CDE_CHECK;
    medium.WriteStr(data.typeName.val); CDE_CHECK;
    for (const FIGURE& f : kFigures) {
      // The reserved slot is written as 0.0; every other figure goes out with its range.
      EmWriteReal(medium, f.value == nullptr ? 0.0 : (data.*f.value).val, f.range); CDE_CHECK;
    }
    medium.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
