/*
 * Encodes and decodes tagged items through the medium's WriteBlock, ReadBlock and Peek, fixing the
 * byte order in small helpers so that a stream reads the same on any host. Each writer builds a
 * whole item in a local buffer and sends it as one block; the long text is the exception and goes
 * in two blocks. Each reader checks the tag byte first and then reads the payload. Skip and
 * ReadEnd walk records by peeking at tags and tracking nesting depth, so a reader can pass over
 * fields it does not know and still land on the right end item.
 */
#include "lib/medium.h"
#include "lib/charstr.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Writes the least significant byte first by shifting, whatever the host's byte order; -1 becomes
// FF FF FF FF.
void PutI32(uint8_t* p, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t GetI32(const uint8_t* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}

void PutF64(uint8_t* p, double v) {
  uint64_t u;
  // memcpy moves the double's bits into an integer without reading them through a pointer of
  // another type.
  std::memcpy(&u, &v, 8);
  for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

double GetF64(const uint8_t* p) {
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(p[i]) << (8 * i);
  double v;
  std::memcpy(&v, &u, 8);
  return v;
}

}  // namespace

// ---- writers ----

void CdeMEDIUM::WriteHeader(const char* type, int32_t ver) {
  CDE_ENTER();
  // Example: type "DOC" with version 3 gives A6 03 'D' 'O' 'C' 03 00 00 00, nine bytes. The length
  // check keeps n within one byte and within the local buffer.
  CDE_TRY {
    CDE_ASSERT(type != NULL);
    CDE_ASSERT(ver >= 0);
    const int len = StrLength(type);
    CDE_ASSERT(len < CdeMAXSTR);
    uint8_t b[2 + CdeMAXSTR + 4];
    b[0] = CdeTAG_HEADER;
    b[1] = static_cast<uint8_t>(len);
    std::memcpy(b + 2, type, len);
    PutI32(b + 2 + len, ver);
    WriteBlock(b, 2 + len + 4);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// An item of the given tag with a 32-bit payload.
void CdeMEDIUM::WriteI32Item(uint8_t tag, int32_t value) {
  CDE_ENTER();
  CDE_TRY {
    uint8_t b[5] = {tag};
    PutI32(b + 1, value);
    WriteBlock(b, 5);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void CdeMEDIUM::WriteBegin(int32_t id) { WriteI32Item(CdeTAG_BEGIN, id); }

void CdeMEDIUM::WriteInt(int32_t value) { WriteI32Item(CdeTAG_INT, value); }

void CdeMEDIUM::WriteReal(double value) {
  CDE_ENTER();
  CDE_TRY {
    uint8_t b[9] = {CdeTAG_REAL};
    PutF64(b + 1, value);
    WriteBlock(b, 9);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void CdeMEDIUM::WriteStr(const char* s, int len) {
  CDE_ENTER();
  // len stays below CdeMAXSTR, so the length byte holds at most 255. The string's terminator is
  // never written.
  CDE_TRY {
    CDE_ASSERT(s != NULL);
    if (len < 0) len = StrLength(s);
    CDE_ASSERT(len < CdeMAXSTR);
    uint8_t b[2 + CdeMAXSTR];
    b[0] = CdeTAG_STR;
    b[1] = static_cast<uint8_t>(len);
    std::memcpy(b + 2, s, len);
    WriteBlock(b, 2 + len);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void CdeMEDIUM::WriteText(const char* s, int32_t len) {
  CDE_ENTER();
  // The TEXT tag goes out with a 32-bit length and the raw bytes follow in a second block, so
  // lengths beyond a byte's range fit.
  CDE_TRY {
    CDE_ASSERT(s != NULL);
    if (len < 0) len = StrLength(s);
    CDE_ASSERT(len >= 0);
    WriteI32Item(CdeTAG_TEXT, len);
    CDE_CHECK;
    WriteBlock(s, len);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void CdeMEDIUM::WriteEnd() {
  CDE_ENTER();
  CDE_TRY {
    const uint8_t tag = CdeTAG_END;
    WriteBlock(&tag, 1);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// ---- readers ----

void CdeMEDIUM::ReadTag(uint8_t tag) {
  // The byte is consumed even when it is the wrong tag; the mismatch is raised afterwards.
  CDE_ENTER();
  CDE_TRY {
    uint8_t b = 0;
    ReadBlock(&b, 1);
    CDE_CHECK;
    if (b != tag) CDE_RAISE(XCDE_INVOLVED);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// With ver -1 a stored version 4 is returned; with ver 3 the same header raises. read holds 256
// bytes and n is at most 255, so there is room for the terminator.
int32_t CdeMEDIUM::ReadHeader(const char* type, int32_t ver) {
  int32_t result = -1;
  CDE_ENTER(result);
  CDE_TRY {
    CDE_ASSERT(type != NULL);
    ReadTag(CdeTAG_HEADER);
    CDE_CHECK;
    uint8_t n = 0;
    ReadBlock(&n, 1);
    CDE_CHECK;
    char read[CdeMAXSTR];
    ReadBlock(read, n);
    CDE_CHECK;
    read[n] = '\0';
    // A NUL inside the type is no type any writer gives.
    if (std::memchr(read, '\0', n) || !StrMatch(read, type, 0)) CDE_RAISE(XCDE_INVOLVED);
    uint8_t b[4];
    ReadBlock(b, 4);
    CDE_CHECK;
    const int32_t version = GetI32(b);
    if (version < 0 || (ver >= 0 && version != ver)) CDE_RAISE(XCDE_INVOLVED);
    result = version;
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

// An item of the given tag with a 32-bit payload.
int32_t CdeMEDIUM::ReadI32Item(uint8_t tag) {
  // Stays 0 when the item could not be read.
  int32_t result = 0;
  CDE_ENTER(result);
  CDE_TRY {
    ReadTag(tag);
    CDE_CHECK;
    uint8_t b[4];
    ReadBlock(b, 4);
    CDE_CHECK;
    result = GetI32(b);
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

int32_t CdeMEDIUM::ReadBegin() { return ReadI32Item(CdeTAG_BEGIN); }

int32_t CdeMEDIUM::ReadInt() { return ReadI32Item(CdeTAG_INT); }

double CdeMEDIUM::ReadReal() {
  double result = 0.0;
  CDE_ENTER(result);
  CDE_TRY {
    ReadTag(CdeTAG_REAL);
    CDE_CHECK;
    uint8_t b[8];
    ReadBlock(b, 8);
    CDE_CHECK;
    result = GetF64(b);
  }
  CDE_POINT;
  CDE_NOREPAIR;
  return result;
}

void CdeMEDIUM::ReadStr(char* s, int max) {
  CDE_ENTER();
  // The whole item is read into the local buffer before StrCopy cuts it to max, so the stream ends
  // up past the item even when s is shorter.
  CDE_TRY {
    CDE_ASSERT(s != NULL);
    ReadTag(CdeTAG_STR);
    CDE_CHECK;
    uint8_t n = 0;
    ReadBlock(&n, 1);
    CDE_CHECK;
    char read[CdeMAXSTR];
    ReadBlock(read, n);
    CDE_CHECK;
    read[n] = '\0';
    StrCopy(s, read, max);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void CdeMEDIUM::ReadText(char* s, int32_t max) {
  int32_t kept = -1;  // where the terminator goes once bytes may have reached s
  CDE_ENTER();
  // Keeps min(n, max-1) bytes and discards the rest in pieces of 256, so the next read starts at
  // the next item. For example, n 1000 with max 100 keeps 99 bytes and drops 901 as 256, 256, 256
  // and 133.
  CDE_TRY {
    CDE_ASSERT(s != NULL);
    CDE_ASSERT(max > 0);
    ReadTag(CdeTAG_TEXT);
    CDE_CHECK;
    uint8_t b[4];
    ReadBlock(b, 4);
    CDE_CHECK;
    const int32_t n = GetI32(b);
    if (n < 0) CDE_RAISE(XCDE_INVOLVED);
    kept = n < max - 1 ? n : max - 1;
    ReadBlock(s, kept);
    CDE_CHECK;
    s[kept] = '\0';
    char scratch[256];
    for (int32_t rest = n - kept; rest > 0;) {
      const int32_t piece = rest < 256 ? rest : 256;
      ReadBlock(scratch, piece);
      CDE_CHECK;
      rest -= piece;
    }
  }
  CDE_POINT;
  // A read that failed after the length was known may have left part of the bytes in s;
  // terminating at kept leaves s a string.
  CDE_TREAT {
    if (kept >= 0) s[kept] = '\0';
  }
  CDE_DONE;
}

void CdeMEDIUM::Skip(int32_t count) {
  CDE_ENTER();
  CDE_TRY {
    CDE_ASSERT(count >= 0);
    int32_t level = 0;
    char scratch[2];
    bool stop = false;
    while (count > 0 && !stop) {
      // Peek only looks at the byte, so each case reads its item through the matching reader,
      // which checks the tag again.
      switch (Peek()) {
        case CdeTAG_EOF:
        case CdeTAG_HEADER:
          stop = true;
          break;
        case CdeTAG_BEGIN:
          ReadBegin();
          CDE_CHECK;
          ++level;
          break;
        case CdeTAG_END:
          if (level == 0) {
            stop = true;  // the end item of the current record stays unread
            break;
          }
          ReadTag(CdeTAG_END);
          CDE_CHECK;
          // A nested record counts once, when its outermost end item is read.
          if (--level == 0) --count;
          break;
        case CdeTAG_INT:
          ReadInt();
          CDE_CHECK;
          if (level == 0) --count;
          break;
        case CdeTAG_REAL:
          ReadReal();
          CDE_CHECK;
          if (level == 0) --count;
          break;
        case CdeTAG_STR:
          // The field's content is thrown away. The two-byte scratch keeps at most one character,
          // yet the reader consumes the whole item.
          ReadStr(scratch, 2);
          CDE_CHECK;
          if (level == 0) --count;
          break;
        case CdeTAG_TEXT:
          ReadText(scratch, 2);
          CDE_CHECK;
          if (level == 0) --count;
          break;
        default:
          CDE_RAISE(XCDE_INVOLVED);  // a byte that is no tag
      }
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void CdeMEDIUM::ReadEnd(int32_t count) {
  CDE_ENTER();
  CDE_TRY {
    CDE_ASSERT(count >= 0);
    while (count > 0) {
      // Skip may also stop because it used up INT32_MAX fields; repeating it until GetOver is true
      // consumes every remaining field of the record.
      do {
        Skip(INT32_MAX);
        CDE_CHECK;
      } while (!GetOver());
      // A record that the medium or a header cuts off lost its later fields:
      // reading on would put defaults in their place.
      if (Peek() != CdeTAG_END) CDE_RAISE(XCDE_INVOLVED);
      ReadTag(CdeTAG_END);
      CDE_CHECK;
      // A count of 2 closes the innermost open record, then the one around it.
      --count;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

bool CdeMEDIUM::GetOver() {
  const int next = Peek();
  return next == CdeTAG_EOF || next == CdeTAG_END || next == CdeTAG_HEADER;
}
