// A read-only mapping of a whole file: the logo reader builds its picture straight
// from the mapped bytes and closes the mapping at once.
#pragma once
#include <cstddef>

struct TEdcMappedFile {
  const unsigned char* view = nullptr;  // the first byte
  std::size_t size = 0;                 // bytes mapped (the whole file)
  int file = -1;                        // the open file
};

// Maps the existing regular file fpath for reading; false (nothing left open)
// when it cannot be opened, is not a regular file, is empty or cannot be mapped.
bool OpenMappedFile(TEdcMappedFile* pfm, const char* fpath);
void CloseMappedFile(TEdcMappedFile* pfm);
