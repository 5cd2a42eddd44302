/*
 * Loads string-table entries into one static 1024-byte buffer that every call reuses and returns.
 */
#include "usr/framework/edcres.h"

#include "platform/resource.h"

namespace {
constexpr int kBufferSize = 1024;
char buffer[kBufferSize];
}  // namespace

const char* LoadResString(int id, int max) {
  if (max < 0 || max > kBufferSize) max = kBufferSize;
  buffer[0] = '\0';
  if (id >= 0 && max > 0) LoadString(unsigned(id), buffer, max);
  return buffer;
}
