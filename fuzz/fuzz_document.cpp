// The document reader over arbitrary bytes. A document that reads is also computed
// on and written back, so that whatever the reader lets through is sound for the
// computations.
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
  if (CdeXs.pending != XNULL) {
    CdeTake();
  } else {
    room->Emitters().UpdateAll();
    room->Surfaces().UpdateAll();
    double sink = room->AirTemperature();
    room->Surfaces().SurfaceTemperatures(sink);
    double a = 0, b = 0, c = 0;
    room->VolumeArea(a, b);
    room->HeatBalance(a, b, c);
    room->AnnualEnergy(a, b);
    sink += room->FuelPerHour() + room->Irradiance(AgPOINT(1, 1, 1)) +
            EmROOM::ResultantTemperature(sink, 20);
    volatile double keep = sink;
    (void)keep;
    room->Write(doc);
    if (CdeXs.pending != XNULL) std::abort();  // a document that reads can be written
  }
  delete room;
  return 0;
}
