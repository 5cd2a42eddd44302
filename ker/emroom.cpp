// The hall model: construction, the document stream and the document file.
#include "ker/emroom.h"

#include <cstdio>
#include <array>
#include <cstring>
#include <string>
#include <type_traits>

#include "ker/emreal.h"
#include "lib/charstr.h"
#include "lib/drymedium.h"
#include "lib/file.h"
#include "lib/medium.h"
#include "lib/path.h"
#include "lib/replacefile.h"

namespace {

// A box above this height stands for an unbounded hall; its walls are cut.
constexpr double kTallestBox = 1e6;
constexpr double kTallestWalls = 1000.0;
// Written into a slot of the parameters that readers drop.
constexpr double kDroppedSlot = 33.4;

// A real of a record with its range. The tables below list a record's reals in
// file order, once for the reader (over a record) and the writer (over a const one).
template <class R>
struct FIELD {
  std::conditional_t<std::is_const_v<R>, const double, double>* value;
  EmRANGE range;
};

template <class B>
std::array<FIELD<B>, 6> BoxFields(B& box) {
  return {{{&box.corner1.x, EM_LENGTH}, {&box.corner1.y, EM_LENGTH}, {&box.corner1.z, EM_LENGTH},
           {&box.corner2.x, EM_LENGTH}, {&box.corner2.y, EM_LENGTH}, {&box.corner2.z, EM_LENGTH}}};
}

// The parameters record's groups of reals, in file order.
template <class I>
std::array<FIELD<I>, 9> EnvelopeFields(I& info) {
  return {{{&info.floor.U, EM_COEFFICIENT},   {&info.floor.alpha, EM_COEFFICIENT},
           {&info.floor.tAdjacent, EM_TEMPERATURE},
           {&info.ceiling.U, EM_COEFFICIENT}, {&info.ceiling.alpha, EM_COEFFICIENT},
           {&info.ceiling.tAdjacent, EM_TEMPERATURE},
           {&info.walls.U, EM_COEFFICIENT},   {&info.walls.alpha, EM_COEFFICIENT},
           {&info.walls.tAdjacent, EM_TEMPERATURE}}};
}

template <class I>
std::array<FIELD<I>, 2> ExchangeFields(I& info) {
  return {{{&info.airChanges, EM_COEFFICIENT}, {&info.tExchange, EM_TEMPERATURE}}};
}

// Before the dropped slot.
template <class I>
std::array<FIELD<I>, 4> PeriodFields(I& info) {
  return {{{&info.hoursPerDay, EM_FACTOR},
           {&info.tMeanOut, EM_TEMPERATURE},
           {&info.tOperating, EM_TEMPERATURE},
           {&info.tReduced, EM_TEMPERATURE}}};
}

// After the dropped slot.
template <class I>
std::array<FIELD<I>, 2> CostFields(I& info) {
  return {{{&info.control, EM_FACTOR}, {&info.price, EM_FACTOR}}};
}

template <class I>
std::array<FIELD<I>, 2> SourceFields(I& info) {
  return {{{&info.heatGain, EM_POWER}, {&info.tResultTarget, EM_TEMPERATURE}}};
}

template <class I>
std::array<FIELD<I>, 1> OutsideFields(I& info) {
  return {{{&info.tDesignOut, EM_TEMPERATURE}}};
}

// Reads the reals of a table (guarded through EmReadReal: a real outside its
// field's range is damage).
template <class R, size_t N>
void ReadReals(CdeMEDIUM& s, const std::array<FIELD<R>, N>& fields) {
  for (const FIELD<R>& field : fields) {
    const double v = EmReadReal(s, field.range);
    if (CdeFailed()) return;
    *field.value = v;
  }
}

// Writes the reals of a table (guarded through EmWriteReal: a real outside its
// field's range is refused).
template <class R, size_t N>
void WriteReals(CdeMEDIUM& s, const std::array<FIELD<R>, N>& fields) {
  for (const FIELD<R>& field : fields) {
    EmWriteReal(s, *field.value, field.range);
    if (CdeFailed()) return;
  }
}

}  // namespace

EmROOM::EmROOM(double length, double width, double height, const char* introHeading,
               const char* conclHeading, int32_t date)
    : article(1, introHeading), conclusion(conclHeading, date) {
  box.corner2 = AgPOINT(length, width, height);
  surfaces.CreateBox(AgPOINT(length, width, height), info.floor, info.ceiling, info.walls);
}

// The members go in reverse order: zones, surfaces, warm-air units, emitters.
EmROOM::~EmROOM() = default;

void EmROOM::ReadInfo(CdeMEDIUM& s) {
  CDE_ENTER();
  CDE_TRY {
    s.ReadBegin(); CDE_CHECK;
    ReadReals(s, EnvelopeFields(info)); CDE_CHECK;
    if (!s.GetOver()) {
      ReadReals(s, ExchangeFields(info)); CDE_CHECK;
    }
    if (!s.GetOver()) {
      // The heating period changes only when the whole group was read.
      EmINFO period = info;
      period.heatingDays = s.ReadInt(); CDE_CHECK;
      period.daysPerWeek = s.ReadInt(); CDE_CHECK;
      ReadReals(s, PeriodFields(period)); CDE_CHECK;
      s.ReadReal(); CDE_CHECK;  // the dropped slot: any value
      ReadReals(s, CostFields(period)); CDE_CHECK;
      info = period;
    }
    if (!s.GetOver()) {
      ReadReals(s, SourceFields(info)); CDE_CHECK;
    }
    if (!s.GetOver()) {
      const int32_t fuel = s.ReadInt(); CDE_CHECK;
      ReadReals(s, OutsideFields(info)); CDE_CHECK;
      info.fuel = fuel;
    }
    if (!s.GetOver()) {
      const int32_t workClass = s.ReadInt(); CDE_CHECK;
      const int32_t posture = s.ReadInt(); CDE_CHECK;
      info.workClass = workClass;
      info.posture = posture;
    }
    s.ReadEnd(1); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmROOM::WriteInfo(CdeMEDIUM& s) const {
  CDE_ENTER();
  CDE_TRY {
    s.WriteBegin(0); CDE_CHECK;
    WriteReals(s, EnvelopeFields(info)); CDE_CHECK;
    WriteReals(s, ExchangeFields(info)); CDE_CHECK;
    s.WriteInt(info.heatingDays); CDE_CHECK;
    s.WriteInt(info.daysPerWeek); CDE_CHECK;
    WriteReals(s, PeriodFields(info)); CDE_CHECK;
    s.WriteReal(kDroppedSlot); CDE_CHECK;
    WriteReals(s, CostFields(info)); CDE_CHECK;
    WriteReals(s, SourceFields(info)); CDE_CHECK;
    s.WriteInt(info.fuel); CDE_CHECK;
    WriteReals(s, OutsideFields(info)); CDE_CHECK;
    s.WriteInt(info.workClass); CDE_CHECK;
    s.WriteInt(info.posture); CDE_CHECK;
    s.WriteEnd(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmROOM::Read(CdeMEDIUM& s) {
  CDE_ENTER();
  CDE_TRY {
    s.ReadBegin(); CDE_CHECK;
    s.ReadBegin(); CDE_CHECK;
    ReadReals(s, BoxFields(box)); CDE_CHECK;
    s.ReadEnd(1); CDE_CHECK;
    emitters.Read(s); CDE_CHECK;
    if (!s.GetOver()) {
      ReadInfo(s); CDE_CHECK;
    }
    if (!s.GetOver()) {
      surfaces.Read(s, info.floor, info.ceiling, info.walls); CDE_CHECK;
      // The computations need a floor, a ceiling and a wall.
      if (surfaces.Count() < 3) CDE_RAISE(XCDE_INVOLVED);
    } else {
      AgPOINT size = box.corner2 - box.corner1;
      if (size.z > kTallestBox) size.z = kTallestWalls;
      surfaces.CreateBox(size, info.floor, info.ceiling, info.walls); CDE_CHECK;
    }
    if (!s.GetOver()) {
      airHeaters.Read(s); CDE_CHECK;
    }
    if (!s.GetOver()) {
      article.Read(s); CDE_CHECK;
    }
    if (!s.GetOver()) {
      zones.Read(s); CDE_CHECK;
    }
    s.ReadEnd(1); CDE_CHECK;
    if (!s.GetOver()) {
      conclusion.Read(s); CDE_CHECK;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmROOM::Write(CdeMEDIUM& s) const {
  CDE_ENTER();
  CDE_TRY {
    // The computations need a floor, a ceiling and a wall; the reader refuses fewer.
    if (surfaces.Count() < 3) CDE_RAISE(XCDE_INVOLVED);
    s.WriteBegin(0); CDE_CHECK;
    s.WriteBegin(0); CDE_CHECK;
    WriteReals(s, BoxFields(box)); CDE_CHECK;
    s.WriteEnd(); CDE_CHECK;
    emitters.Write(s); CDE_CHECK;
    WriteInfo(s); CDE_CHECK;
    surfaces.Write(s); CDE_CHECK;
    airHeaters.Write(s); CDE_CHECK;
    article.Write(s); CDE_CHECK;
    zones.Write(s); CDE_CHECK;
    s.WriteEnd(); CDE_CHECK;
    conclusion.Write(s); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmROOM::Load(const char* name) {
  CDE_ASSERT(name != NULL);
  CdeFILE f;
  CDE_ENTER();
  CDE_TRY {
    f.Open(name, "r"); CDE_CHECK;
    Read(f); CDE_CHECK;
    // Bytes after the document's end are damage: the reader's end test stops at a
    // byte of the end tag's value too, which would drop what follows it.
    if (!f.AtEnd()) CDE_RAISE(XCDE_INVOLVED);
    f.Close(); CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmROOM::Save(const char* name) const {
  CDE_ASSERT(name != NULL);
  CdeFILE f;
  CdeREPLACEMENT replacement;  // the old document stays until the new one is whole
  CDE_ENTER();
  CDE_TRY {
    {
      // A value outside what the reader accepts is refused (XCDE_INVOLVED) here.
      CdeDRYMEDIUM dry;
      Write(dry); CDE_CHECK;
    }
    replacement.Open(f, name); CDE_CHECK;
    Write(f); CDE_CHECK;
    replacement.Commit(f); CDE_CHECK;
  }
  CDE_POINT;
  CDE_TREAT {
    // The user hears of the document, not of the temporary file.
    if (char* arg = CdeXArg(CdeXs.pending); arg != nullptr &&
        (CdeXs.pending == XFCREATE || CdeXs.pending == XFWRITE))
      StrCopy(arg, name, CDE_XARGMAX);
  }
  CDE_DONE;
}
