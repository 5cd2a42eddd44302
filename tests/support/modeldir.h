// A program folder in /tmp with a "Modely" folder of small model files, set as the
// program path for the test's process and removed with the object.
#pragma once
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ker/emmodel.h"
#include "lib/exception.h"
#include "lib/path.h"

class ModelDir {
 public:
  ModelDir() {
    char dir[] = "/tmp/ard_models_XXXXXX";
    if (mkdtemp(dir) == nullptr) std::abort();
    path = dir;
    mkdir((path + "/Modely").c_str(), 0755);
    CdeSetProgramPath((path + "/Ardenta").c_str());
  }
  ~ModelDir() { std::filesystem::remove_all(path); }

  // A model file: a bump of irradiance on a small grid, with the given powers.
  void Write(const char* name, double nominalPower, double lowPower, double length = 1.2, double width = 0.4) {
    EmMODELHEAD head;
    std::snprintf(head.name, sizeof head.name, "%s", name);
    head.size = AgPOINT(length, width, 0.2);
    head.radiantFraction = 0.6;
    head.nominalPower = nominalPower;
    head.lowPower = lowPower;
    EmGRID* grid = nullptr;
    EmMODEL model(head, &grid);
    grid->Alloc(8);
    for (int iz = 0; iz <= 8; ++iz) {
      grid->AllocLayer(iz, 6, 6);
      for (int iy = 0; iy <= 6; ++iy)
        for (int ix = -6; ix <= 6; ++ix) grid->Set(ix, iy, iz, 900.0 / (1.0 + 0.3 * ix * ix + 0.5 * iy * iy + 0.1 * iz));
    }
    EmModelWrite(&model);
    if (CdeFailed()) std::abort();
  }

  std::string path;
};
