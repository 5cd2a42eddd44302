// The catalogue file reader over arbitrary bytes, as the hall's two catalogues load
// them from their files. Every item of a catalogue that loads must write back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "lib/exception.h"
#include "lib/medium.h"
#include "tests/support/memmedium.h"
#include "usr/framework/edcctlgitem.h"
#include "usr/hall/ardctlgfiles.h"

namespace {

std::string dir;

void RemoveDir() { std::filesystem::remove_all(dir); }

void PutFile(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  if (std::fclose(f) != 0) std::abort();
}

void WriteBack(LIST& items) {
  TEdcCtlgItemIter it;
  it.SetList(&items);
  for (bool more = it.First(); more; more = it.Next()) {
    MemMedium again;
    it->Write(again);
    if (CdeXs.pending != XNULL) std::abort();  // an item that reads can be written
  }
}

template <class FILE>
void LoadFrom(const char* name, const uint8_t* data, size_t size, bool divided) {
  PutFile(dir + "/" + name + ".arc", data, size);
  FILE catalogue;
  catalogue.Load();
  if (CdeXs.pending != XNULL) {
    CdeTake();
    if (catalogue.IsLoaded() || !catalogue.IsEmpty()) std::abort();  // nothing of a damaged file stays
    return;
  }
  if (!catalogue.IsLoaded()) std::abort();
  if (!divided) {
    WriteBack(catalogue);
    return;
  }
  TEdcCtlgGroupIter g;
  g.SetList(&catalogue);
  for (bool more = g.First(); more; more = g.Next()) WriteBack(*g);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char tmpl[] = "/tmp/fuzz_catalogue_XXXXXX";
  if (mkdtemp(tmpl) == nullptr) std::abort();
  dir = tmpl;
  std::atexit(RemoveDir);
  SetCatalogDir(dir.c_str(), "arc");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LoadFrom<TArdHoleTypeFile>(ARD_HOLETYPE_FILE, data, size, true);
  LoadFrom<TArdAirHeaterTypeFile>(ARD_AIRHEATERTYPE_FILE, data, size, false);
  return 0;
}
