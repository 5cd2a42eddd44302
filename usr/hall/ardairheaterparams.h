// The values of a warm-air unit's type (name, power, air flow, temperature rise,
// dimensions), the creation record built on them, and their transfer to and
// from a kernel unit.
#pragma once
#include "usr/framework/edcvalue.h"

class EmAIRHEATER;
class EmAIRHEATERSET;

struct TArdAirHeaterTypeParams {
  TEdcShortStr typeName;  // EDC_VNUL: no type
  TEdcFloat power;        // W
  TEdcFloat airFlow;      // m3/h
  TEdcFloat tempRise;     // deg C
  TEdcFloat length;       // m
  TEdcFloat width;        // m
  TEdcFloat height;       // m

  TArdAirHeaterTypeParams() { Reset(); }
  // No type, every figure undefined.
  void Reset();
  // The seven values of another record.
  void CopyValues(const TArdAirHeaterTypeParams& other);
};

struct TArdAirHeaterParams : TArdAirHeaterTypeParams {
  EmAIRHEATERSET* targetSet = nullptr;  // where created units go; not transferred

  TArdAirHeaterParams() { Reset(); }
  void Reset();
};

// mode 1 reads the unit into the record, 3 merges it into the record (type names
// compare ignoring case and blanks, numbers exactly), 2 writes the record's
// defined values into it, 4 tests whether the unit agrees. A unit without a type
// reads with every figure undefined; a record type of EDC_VNUL written removes
// the type and keeps the figures. Numbers read are rounded to a multiple of 1e-12
// and written back so. The position is never transferred. True when every value
// took part.
bool TransferAirHeater(TArdAirHeaterTypeParams& params, int mode, EmAIRHEATER* airhtObj);
