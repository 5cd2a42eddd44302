// The model file reader over arbitrary bytes: the header item, the header record
// and the grid record as the kernel loads them. A model that reads is interpolated
// across and beyond its grid and written back, so that whatever the reader lets
// through is sound for the irradiance computations.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ker/emmodel.h"
#include "lib/exception.h"
#include "lib/medium.h"
#include "tests/support/memmedium.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CdeXs = CdeXSTATE{};
  MemMedium in(std::vector<uint8_t>(data, data + size));
  EmMODEL model(EmMODELHEAD(), nullptr);
  in.ReadHeader("IE/GIM", 1);
  model.ReadBody(in);
  if (CdeXs.pending != XNULL) {
    CdeTake();
    return 0;
  }
  const EmGRID& g = model.grid;
  const int32_t rz = g.LastLayer();
  if (rz < 1) std::abort();
  for (int32_t iz = 0; iz <= rz; iz++) {
    int32_t rx, ry;
    g.GetLayer(iz, &rx, &ry);
    if (rx < 1 || ry < 1) std::abort();
  }
  for (double z = -0.5; z <= rz + 0.5; z += 0.75)
    for (double x = -7.25; x <= 7.25; x += 1.5)
      for (double y = -3.5; y <= 3.5; y += 1.75)
        if (!std::isfinite(model.Value(AgPOINT(x, y, z)))) std::abort();
  model.WriteBody(in);
  if (CdeXs.pending != XNULL) std::abort();
  return 0;
}
