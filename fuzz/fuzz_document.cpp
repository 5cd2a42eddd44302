// The document reader over arbitrary bytes. Every figure of a document that reads
// must be finite, and the document must write back.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "ker/emmodel.h"
#include "ker/emroom.h"
#include "lib/exception.h"
#include "lib/medium.h"
#include "tests/support/hallfigures.h"
#include "tests/support/memmedium.h"
#include "lib/path.h"

namespace {

std::string programDir;

void RemoveProgramDir() { std::filesystem::remove_all(programDir); }

// A program folder with the model "Seed", which the seed document names.
void MakeProgramDir() {
  char dir[] = "/tmp/fuzz_document_XXXXXX";
  if (mkdtemp(dir) == nullptr) std::abort();
  programDir = dir;
  std::atexit(RemoveProgramDir);
  mkdir((programDir + "/Modely").c_str(), 0755);
  CdeSetProgramPath((programDir + "/Ardenta").c_str());

  EmMODELHEAD head;
  std::strcpy(head.name, "Seed");
  head.size = AgPOINT(1, 0.5, 0.2);
  head.radiantFraction = 0.6;
  head.nominalPower = 10000;
  head.lowPower = 7000;
  EmGRID* grid = nullptr;
  EmMODEL model(head, &grid);
  grid->Alloc(3);
  for (int iz = 0; iz <= 3; ++iz) {
    grid->AllocLayer(iz, 3, 3);
    for (int iy = 0; iy <= 3; ++iy)
      for (int ix = -3; ix <= 3; ++ix) grid->Set(ix, iy, iz, 100.0 / (1 + ix * ix + iy * iy + iz));
  }
  EmModelWrite(&model);
  if (CdeFailed()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  MakeProgramDir();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EmROOM* room = new EmROOM(0, 0, 0, "Entwurf", "Schluss", 20240131);
  MemMedium doc(std::vector<uint8_t>(data, data + size));
  room->Read(doc);
  // As the document file: bytes after the document's end are damage.
  if (CdeXs.pending != XNULL) {
    CdeTake();
  } else if (doc.AtEnd()) {
    // Every figure of a document that reads is finite.
    for (double figure : HallFigures(*room))
      if (!std::isfinite(figure)) std::abort();
    MemMedium again;
    room->Write(again);
    if (CdeXs.pending != XNULL) std::abort();  // a document that reads can be written
  }
  delete room;
  return 0;
}
