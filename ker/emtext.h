// The hall's introduction and conclusion texts.
#pragma once
#include <cstdint>

class CdeMEDIUM;

struct EmARTICLE {
  int32_t kind = 1;       // 1: the large heading
  int32_t reserved = 0;   // stored, used by nothing
  char heading[256] = {};
  char text[256] = {};

  EmARTICLE(int32_t kind, const char* heading);  // heading may be null
  void Read(CdeMEDIUM& s);   // guarded
  void Write(CdeMEDIUM& s) const;
};

struct EmCONCL {
  char head[256] = {};
  char text[16384] = {};
  char author[32] = {};
  int32_t date = 0;  // yyyymmdd

  EmCONCL(const char* head, int32_t date);
  void Read(CdeMEDIUM& s);   // guarded
  void Write(CdeMEDIUM& s) const;
};
