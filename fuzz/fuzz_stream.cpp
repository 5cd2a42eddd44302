// Feeds arbitrary bytes to the tagged-stream readers through a temporary stream
// file. The first four bytes steer which reader runs at each step; the rest is the
// stream. Mostly the reader that the next tag asks for runs (to get deep into
// well-formed streams), sometimes any reader. Readers run until an exception is
// pending or a step bound is reached; whatever is pending is then taken.
#include "lib/exception.h"
#include "lib/file.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

struct Steer {
  uint32_t state;
  uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
};

void RunReader(CdeFILE& file, int which, uint32_t r) {
  char s[CdeMAXSTR];
  s[0] = '\0';
  switch (which) {
    case 0: file.ReadHeader("IE/GIM", -1); break;
    case 1: file.ReadHeader("TEMPHOLE/ARC", 1); break;
    case 2: file.ReadBegin(); break;
    case 3: file.ReadEnd(1); break;
    case 4: file.ReadEnd(2); break;
    case 5: file.ReadInt(); break;
    case 6: file.ReadReal(); break;
    case 7: {
      const int max = 1 + r % CdeMAXSTR;
      file.ReadStr(s, max);
      if (CdeXs.pending == XNULL && std::strlen(s) >= size_t(max)) __builtin_trap();
      break;
    }
    case 8: {
      const int32_t max = 1 + r % 64;
      file.ReadText(s, max);
      if (std::strlen(s) >= size_t(max)) __builtin_trap();  // terminated even on failure
      break;
    }
    case 9: file.Skip(r % 4); break;
    default: file.GetOver(); break;
  }
}

int ReaderForTag(int tag) {
  switch (tag) {
    case CdeTAG_HEADER: return 0;
    case CdeTAG_BEGIN: return 2;
    case CdeTAG_END:
    case CdeTAG_EOF: return 3;
    case CdeTAG_INT: return 5;
    case CdeTAG_REAL: return 6;
    case CdeTAG_STR: return 7;
    case CdeTAG_TEXT: return 8;
    default: return 9;  // no tag: skipping must refuse it
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  Steer steer{uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
              uint32_t(data[3]) << 24};
  CdeXs = CdeXSTATE{};

  CdeFILE file;
  file.Open(nullptr, "c");
  file.WriteBlock(data + 4, int32_t(size - 4));
  if (CdeXs.pending != XNULL) __builtin_trap();  // the temporary file must work
  file.Seek(0);

  const size_t steps = 2 * size + 16;
  for (size_t i = 0; i < steps && CdeXs.pending == XNULL; ++i) {
    const uint32_t r = steer.Next();
    const int which = r % 4 != 0 ? ReaderForTag(file.Peek()) : int((r >> 2) % 11);
    RunReader(file, which, r >> 6);
  }
  // Only the stream's own kinds may come out of reading.
  if (CdeXs.pending != XNULL && CdeXs.pending != XFREAD && CdeXs.pending != XCDE_INVOLVED)
    __builtin_trap();
  CdeTake();
  file.Close();
  if (CdeXs.pending != XNULL) __builtin_trap();
  return 0;
}
