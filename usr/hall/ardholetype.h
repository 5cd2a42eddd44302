// The building-element catalogue's item: an element's name and heat-transfer
// coefficient, and its record in the catalogue file.
#pragma once
#include "usr/framework/edcctlgitem.h"
#include "usr/framework/edcvalue.h"

// Record: begin, the element's name (at most 31 characters kept), the
// coefficient, end; fields appended later inside the record are skipped. A
// coefficient that a hall document could not hold (ker/emreal.h: 0 to 1e4) makes
// the record damaged (XCDE_INVOLVED) and is not written.
class TArdHoleTypeItem : public TEdcCtlgItem {
 public:
  // The item dialog's transfer record.
  struct DATA {
    TEdcShortStr elementName;
    TEdcFloat coefficient;  // [W/(m2 K)]
  };

  // An empty display name, both values undefined.
  TArdHoleTypeItem();
  // A free copy of from's display name and values, in no group.
  explicit TArdHoleTypeItem(TArdHoleTypeItem& from);
  ~TArdHoleTypeItem() override;

  void BuildName(char* buffer, int size) override;
  void Read(CdeMEDIUM& medium, int version) override;
  void Write(CdeMEDIUM& medium) override;
  void* GetData() override { return &data; }

  DATA data;
};
