// The warm-air unit type catalogue's item: one type and its record in the
// catalogue file.
#pragma once
#include "usr/framework/edcctlgitem.h"
#include "usr/hall/ardairheaterparams.h"

// Record: begin, the type name (at most 31 characters kept), power, a reserved
// real (written as 0.0, read and dropped), air flow, temperature rise, length,
// width, height, end; fields appended later inside the record are skipped. Every
// figure must be what a hall document holds of a unit (ker/emreal.h), else the
// record is damaged (XCDE_INVOLVED) and is not written.
class TArdAirHeaterTypeItem : public TEdcCtlgItem {
 public:
  // An empty display name and a reset record.
  TArdAirHeaterTypeItem();
  // A free copy of from's display name and record, in no list.
  explicit TArdAirHeaterTypeItem(TArdAirHeaterTypeItem& from);
  ~TArdAirHeaterTypeItem() override;

  void BuildName(char* buffer, int size) override;
  void Read(CdeMEDIUM& medium, int version) override;
  void Write(CdeMEDIUM& medium) override;
  void* GetData() override { return &data; }

  TArdAirHeaterTypeParams data;
};
