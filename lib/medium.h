// The tagged binary stream: items of a tag byte and a payload, written and read
// through an abstract byte medium. Multi-byte numbers are little-endian; texts are
// stored as their bytes without a terminating NUL.
//
//   A1 begin  i32 record id          A5 short string  u8 n, n bytes
//   A2 end                           A6 header        u8 n, n bytes type, i32 version
//   A3 int    i32                    A7 long text     i32 n, n bytes
//   A4 real   f64                    A0 end of medium (only ever answered by Peek)
//
// Every operation but GetOver is guarded: it does nothing while an exception is
// pending. A wrong tag, a byte that is no tag, a negative text length, a header of
// another type or version, a record not closed by its end item raise XCDE_INVOLVED;
// a medium that ends inside an item raises XFREAD from the medium's ReadBlock.
#pragma once
#include "lib/exception.h"

#include <cstdint>

enum : uint8_t {
  CdeTAG_EOF = 0xA0,
  CdeTAG_BEGIN = 0xA1,
  CdeTAG_END = 0xA2,
  CdeTAG_INT = 0xA3,
  CdeTAG_REAL = 0xA4,
  CdeTAG_STR = 0xA5,
  CdeTAG_HEADER = 0xA6,
  CdeTAG_TEXT = 0xA7,
};

// A short string and a header type have fewer characters than this.
enum { CdeMAXSTR = 256 };

class CdeMEDIUM {
 public:
  // The next byte without consuming it; CdeTAG_EOF at the end of the medium.
  virtual int Peek() = 0;
  // Write or read exactly size bytes (guarded; XFWRITE / XFREAD on failure).
  virtual void WriteBlock(const void* blk, int32_t size) = 0;
  virtual void ReadBlock(void* blk, int32_t size) = 0;

  void WriteHeader(const char* type, int32_t ver);
  void WriteBegin(int32_t id = 0);
  void WriteInt(int32_t value);
  void WriteReal(double value);
  // A negative length writes the whole text.
  void WriteStr(const char* s, int len = -1);
  void WriteText(const char* s, int32_t len = -1);
  void WriteEnd();

  // A negative expected version accepts any version. Returns the version read, -1
  // when nothing was read.
  int32_t ReadHeader(const char* type, int32_t ver);
  int32_t ReadBegin();
  int32_t ReadInt();
  double ReadReal();
  // Both keep at most max-1 characters, terminate s and consume the whole item.
  void ReadStr(char* s, int max);
  void ReadText(char* s, int32_t max);
  // Skips up to count fields of the current record; a nested record is one field.
  void Skip(int32_t count);
  // Closes count records: skips their unread fields and reads their end items. A
  // record without its end item (the medium ends or a header follows) is damage.
  void ReadEnd(int32_t count = 1);
  // True when the current record has no further field (end, header or end of medium).
  bool GetOver();

 protected:
  // Media are destroyed through their own type.
  ~CdeMEDIUM() = default;

 private:
  void ReadTag(uint8_t tag);
  int32_t ReadI32Item(uint8_t tag);
  void WriteI32Item(uint8_t tag, int32_t value);
};
