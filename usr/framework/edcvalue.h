// Typed values: the data a dialog transfers to and from its controls. Each value
// holds a datum and a state id that says whether the datum is there; text values
// also format and read numbers and times.
#pragma once
#include <cstdint>

// State ids; 0 and above are the ids of choice-list entries.
inline constexpr int32_t
  EDC_VVAL = -3,  // the value holds a datum
  EDC_VUDF = -2,  // undefined
  EDC_VNUL = -4;  // explicitly nothing

// Merge operations.
inline constexpr int
  EDC_MERGE_LOAD = 1,   // this := other
  EDC_MERGE_STORE = 2,  // other := this, unless this is undefined
  EDC_MERGE_MERGE = 3,  // this becomes undefined when the two differ
  EDC_MERGE_TEST = 4;   // whether this is undefined or equal to other

inline constexpr int SHORTSTRMAX = 32;
inline constexpr int LONGSTRMAX = 256;

class TEdcValue {
 public:
  int32_t id;

  TEdcValue() : id(EDC_VUDF) {}
  virtual int Size() const { return sizeof(TEdcValue); }
  bool MergeValue(int op, TEdcValue& other);
};

class TEdcInt : public TEdcValue {
 public:
  int32_t val = 0;

  TEdcInt() {}
  TEdcInt(int v) { Set(v); }
  TEdcInt(const TEdcInt& other) : TEdcValue() { Assign(other); }
  TEdcInt& operator=(const TEdcInt& other) { Assign(other); return *this; }
  int Size() const override { return sizeof(TEdcInt); }

  void Set(int v) { val = v; id = EDC_VVAL; }
  void Assign(const TEdcInt& other) { id = other.id; val = other.val; }
  bool MergeValue(int op, TEdcInt& other);
};

class TEdcFloat : public TEdcValue {
 public:
  double val = 0.0;

  TEdcFloat() {}
  TEdcFloat(double v) { Set(v); }
  TEdcFloat(const TEdcFloat& other) : TEdcValue() { Assign(other); }
  TEdcFloat& operator=(const TEdcFloat& other) { Assign(other); return *this; }
  int Size() const override { return sizeof(TEdcFloat); }

  void Set(double v) { val = v; id = EDC_VVAL; }
  void Assign(const TEdcFloat& other) { id = other.id; val = other.val; }
  bool MergeValue(int op, TEdcFloat& other);
};

// A date and time; -1 in a field means that the field is not given.
class TEdcTime : public TEdcValue {
 public:
  int16_t year = -1, month = -1, day = -1, hour = -1, minute = -1, second = -1;

  TEdcTime() {}
  TEdcTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute,
           int16_t second);
  TEdcTime(const TEdcTime& other) : TEdcValue() { Assign(other); }
  TEdcTime& operator=(const TEdcTime& other) { Assign(other); return *this; }
  int Size() const override { return sizeof(TEdcTime); }

  void SetDate(int16_t year, int16_t month, int16_t day, bool clearTime);
  void SetTime(int16_t hour, int16_t minute, int16_t second, bool clearDate);
  void Assign(const TEdcTime& other);
  bool MergeValue(int op, TEdcTime& other);
};

// A text in a buffer it does not own: val NULL and max 0 until one is attached.
// max counts the terminating NUL. Copying a TEdcAStr copies the view (both look
// at the same buffer); assigning copies the text.
class TEdcAStr : public TEdcValue {
 public:
  char* val;
  int32_t max;

  TEdcAStr() : val(nullptr), max(0) { AttachBuffer(); }
  // A view of the caller's buffer.
  TEdcAStr(char* buffer, int max, int id) : val(buffer), max(max) { this->id = id; }
  TEdcAStr(const TEdcAStr& other) = default;
  TEdcAStr& operator=(const TEdcAStr& other) { Assign(other); return *this; }
  TEdcAStr& operator=(const char* text) { Set(EDC_VVAL, text); return *this; }
  int Size() const override { return sizeof(TEdcAStr); }
  virtual void AttachBuffer() { SetBuffer(nullptr, 0); }

  void SetBuffer(char* buffer, int max) { val = buffer; this->max = max; }
  // Copies at most max - 1 characters; the id when all went in, else EDC_VUDF.
  int Set(int id, const char* text);
  int SetRes(int id, int resId);
  void Assign(const TEdcAStr& other);
  // Formatted text, kept within max - 1 characters; the id is kept even when
  // the text was cut.
  void Printf(int id, const char* format, ...) __attribute__((format(printf, 3, 4)));
  void PrintfRes(int id, int resId, ...);
  bool MergeValue(int op, TEdcAStr& other, bool exact);

  // Number and time texts. A result that does not fit the buffer leaves this
  // value undefined, with the text cut.
  void FormatInt(TEdcInt v, int id);
  void FormatFloat(TEdcFloat v, int decimals, const char* unit, int id);
  void FormatTime(TEdcTime v, const char* format, int id);
  TEdcInt ParseInt() const;
  TEdcFloat ParseFloat(const char* unit) const;
  TEdcTime ParseTime(const char* format) const;
  bool IsBlank() const;
};

class TEdcShortStr : public TEdcAStr {
 public:
  TEdcShortStr() { AttachBuffer(); }
  TEdcShortStr(const char* text) { AttachBuffer(); Set(EDC_VVAL, text); }
  TEdcShortStr(const TEdcAStr& other) : TEdcAStr() { AttachBuffer(); Assign(other); }
  TEdcShortStr(const TEdcShortStr& other) : TEdcAStr() { AttachBuffer(); Assign(other); }
  TEdcShortStr& operator=(const TEdcShortStr& other) { Assign(other); return *this; }
  using TEdcAStr::operator=;
  int Size() const override { return sizeof(TEdcShortStr); }
  void AttachBuffer() override { SetBuffer(buffer, SHORTSTRMAX); }

 private:
  char buffer[SHORTSTRMAX] = {};
};

class TEdcLongStr : public TEdcAStr {
 public:
  TEdcLongStr() { AttachBuffer(); }
  TEdcLongStr(const char* text) { AttachBuffer(); Set(EDC_VVAL, text); }
  TEdcLongStr(const TEdcAStr& other) : TEdcAStr() { AttachBuffer(); Assign(other); }
  TEdcLongStr(const TEdcLongStr& other) : TEdcAStr() { AttachBuffer(); Assign(other); }
  TEdcLongStr& operator=(const TEdcLongStr& other) { Assign(other); return *this; }
  using TEdcAStr::operator=;
  int Size() const override { return sizeof(TEdcLongStr); }
  void AttachBuffer() override { SetBuffer(buffer, LONGSTRMAX); }

 private:
  char buffer[LONGSTRMAX] = {};
};
