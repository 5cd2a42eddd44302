/*
 * Builds a catalogue item from its file record and writes it back. The item's display name is the
 * element's name.
 */
#include "usr/hall/ardholetype.h"

#include "ker/emreal.h"
#include "lib/charstr.h"
#include "lib/exception.h"

namespace {
// The coefficient becomes an opening's or a surface's U in a hall document.
constexpr EmRANGE kCoefficient = EM_COEFFICIENT;
}  // namespace

TArdHoleTypeItem::TArdHoleTypeItem() {
  data.elementName.Set(EDC_VUDF, "");
}

TArdHoleTypeItem::TArdHoleTypeItem(TArdHoleTypeItem& from) : TEdcCtlgItem() {
  StrCopy(GetName(), from.GetName(), EDC_CTLG_NAME);
  data.elementName = from.data.elementName;
  data.coefficient = from.data.coefficient;
}

TArdHoleTypeItem::~TArdHoleTypeItem() = default;

void TArdHoleTypeItem::BuildName(char* buffer, int size) {
  StrCopy(buffer, data.elementName.val, size);
}

// A name read from the file is marked defined even when it is empty. The coefficient is checked
// against the range a hall document holds before it is stored.
void TArdHoleTypeItem::Read(CdeMEDIUM& medium, int) {
  CDE_ENTER();
  CDE_TRY {
    medium.ReadBegin(); CDE_CHECK;
    data.elementName.id = EDC_VVAL;
    medium.ReadStr(data.elementName.val, data.elementName.max); CDE_CHECK;
    const double u = EmReadReal(medium, kCoefficient); CDE_CHECK;
    data.coefficient.Set(u);
    medium.ReadEnd(1); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// Mirrors Read's field order: the name, then the coefficient checked against the same range.
void TArdHoleTypeItem::Write(CdeMEDIUM& medium) {
  CDE_ENTER();
  CDE_TRY {
    medium.WriteBegin(0); CDE_CHECK;
    medium.WriteStr(data.elementName.val); CDE_CHECK;
    EmWriteReal(medium, data.coefficient.val, kCoefficient); CDE_CHECK;
    medium.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
