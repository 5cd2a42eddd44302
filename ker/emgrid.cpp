/*
 * Holds the layered value table of an emitter model and answers any point by trilinear
 * interpolation. Each layer stores its 2 rx + 1 columns of ry + 1 values in one block, with an
 * offset pointer array so that F[ix] takes ix from -rx to rx. Alloc must come before AllocLayer,
 * and Read frees the grid, allocates it and fills it layer by layer. FindCell and Interpolate need
 * both layers around a point to be allocated.
 */
#include "ker/emgrid.h"

#include <cmath>
#include <cstdlib>

#include "ker/emreal.h"
#include "lib/exception.h"
#include "lib/medium.h"

namespace {

// Every value of the grid, read and written.
constexpr EmRANGE kGridValue = EM_IRRADIANCE;

void ReleaseLayer(EmLAYER& l) {
  if (l.F) {
    // F points at the column of ix = 0, so F[-rx] is the first column (the start of the value
    // block) and F - rx is the start of the pointer array.
    delete[] l.F[-l.rx];     // the values of all columns are one block
    delete[] (l.F - l.rx);   // the column pointers
  }
  l.F = nullptr;
  l.rx = 0;
  l.ry = 0;
}

}  // namespace

void EmGRID::Alloc(int32_t arz) {
  CDE_ASSERT(arz > 0);
  CDE_ENTER();
  // rz is set last, so a failed allocation leaves the empty grid that Free made, with rz 0.
  CDE_TRY {
    Free();
    data = new EmLAYER[arz + 1];
    for (int32_t iz = 0; iz <= arz; iz++) data[iz] = EmLAYER{0, 0, nullptr};
    rz = arz;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmGRID::AllocLayer(int32_t iz, int32_t arx, int32_t ary) {
  CDE_ASSERT(data != NULL);
  CDE_ASSERT(iz >= 0 && iz <= rz);
  CDE_ASSERT(arx > 0 && ary > 0);
  // Both pointers start null, so the treat block can delete them whichever step failed.
  double** cols = nullptr;
  double* values = nullptr;
  CDE_ENTER();
  // Counts are computed in 64 bits. Example: arx 2 and ary 3 give 5 columns of 4 values, 20 in
  // all; F[-2] starts at values and F[0] at values + 8. The layer takes its sizes only after both
  // blocks exist, so a failure leaves the layer as FreeLayer left it, empty.
  CDE_TRY {
    FreeLayer(iz);
    const int64_t ncols = 2 * int64_t(arx) + 1;
    const int64_t nrows = int64_t(ary) + 1;
    cols = new double*[ncols];
    values = new double[ncols * nrows]();
    for (int64_t c = 0; c < ncols; c++) cols[c] = values + c * nrows;
    EmLAYER& l = data[iz];
    l.rx = arx;
    l.ry = ary;
    l.F = cols + arx;
  }
  CDE_POINT;
  CDE_TREAT {
    delete[] values;
    delete[] cols;
  }
  CDE_DONE;
}

void EmGRID::FreeLayer(int32_t iz) {
  CDE_ASSERT(data != NULL);
  CDE_ASSERT(iz >= 0 && iz <= rz);
  ReleaseLayer(data[iz]);
}

void EmGRID::Free() {
  if (data) {
    for (int32_t iz = 0; iz <= rz; iz++) ReleaseLayer(data[iz]);
    delete[] data;
  }
  data = nullptr;
  rz = 0;
}

void EmGRID::Set(int32_t ix, int32_t iy, int32_t iz, double value) {
  CDE_ASSERT(iz >= 0 && iz <= rz);
  CDE_ASSERT(data != NULL);
  EmLAYER* l = &data[iz];
  CDE_ASSERT(abs(ix) <= l->rx);
  CDE_ASSERT(iy >= 0 && iy <= l->ry);
  CDE_ASSERT(l->F[ix] != NULL);
  l->F[ix][iy] = value;
}

double EmGRID::Get(int32_t ix, int32_t iy, int32_t iz) const {
  CDE_ASSERT(iz >= 0 && iz <= rz);
  CDE_ASSERT(data != NULL);
  const EmLAYER* l = &data[iz];
  CDE_ASSERT(abs(ix) <= l->rx);
  CDE_ASSERT(iy >= 0 && iy <= l->ry);
  CDE_ASSERT(l->F[ix] != NULL);
  return l->F[ix][iy];
}

bool EmGRID::FindCell(const AgPOINT& p, int32_t* ix, int32_t* iy, int32_t* iz) const {
  CDE_ASSERT(data != NULL);
  // Compared as doubles first, so that NaN and huge coordinates are outside.
  if (!(p.z >= 0.0 && p.z < double(rz))) return false;
  const int32_t z = int32_t(p.z);
  const double ax = std::fabs(p.x);
  const double ay = std::fabs(p.y);
  const EmLAYER& a = data[z];
  const EmLAYER& b = data[z + 1];
  // Requiring p.z below rz makes z + 1 a valid layer. The test must hold in both layers so that ix
  // + 1 and iy + 1 exist in each. With |x| < rx, floor(p.x) lies in -rx .. rx - 1.
  if (!(ax < double(a.rx) && ay < double(a.ry) && ax < double(b.rx) && ay < double(b.ry)))
    return false;
  *ix = int32_t(std::floor(p.x));
  *iy = int32_t(ay);
  *iz = z;
  return true;
}

double EmGRID::Interpolate(const AgPOINT& p) const {
  int32_t ix, iy, iz;
  if (!FindCell(p, &ix, &iy, &iz)) return 0.0;
  // Example: p (-1.3, -2.6, 0.4) gives cell (-2, 2, 0) and fractions 0.7, 0.6 and 0.4. Because y
  // is mirrored, -2.6 reads the rows of 2.6.
  const double fx = p.x - ix;
  const double fy = std::fabs(p.y) - iy;
  const double fz = p.z - iz;
  double* const* lo = data[iz].F;
  double* const* up = data[iz + 1].F;
  const double lower = (1 - fy) * ((1 - fx) * lo[ix][iy] + fx * lo[ix + 1][iy]) +
                       fy * ((1 - fx) * lo[ix][iy + 1] + fx * lo[ix + 1][iy + 1]);
  const double upper = (1 - fy) * ((1 - fx) * up[ix][iy] + fx * up[ix + 1][iy]) +
                       fy * ((1 - fx) * up[ix][iy + 1] + fx * up[ix + 1][iy + 1]);
  return (1 - fz) * lower + fz * upper;
}

const EmLAYER& EmGRID::GetLayer(int32_t iz, int32_t* rx, int32_t* ry) const {
  CDE_ASSERT(iz >= 0 && iz <= rz);
  CDE_ASSERT(data != NULL);
  CDE_ASSERT(data[iz].F != NULL);
  if (rx) *rx = data[iz].rx;
  if (ry) *ry = data[iz].ry;
  return data[iz];
}

void EmGRID::Write(CdeMEDIUM& s) const {
  CDE_ASSERT(data != NULL);
  CDE_ENTER();
  CDE_TRY {
    s.WriteBegin(0);
    s.WriteInt(rz);
    for (int32_t iz = 0; iz <= rz; iz++) {
      int32_t rx, ry;
      const EmLAYER& l = GetLayer(iz, &rx, &ry);
      s.WriteBegin(0);
      s.WriteInt(rx);
      s.WriteInt(ry);
      // Rows are the outer loop and columns the inner loop, the same order in which Read fills the
      // layer.
      for (int32_t iy = 0; iy <= ry; iy++)
        for (int32_t ix = -rx; ix <= rx; ix++) {
          EmWriteReal(s, l.F[ix][iy], kGridValue); CDE_CHECK;
        }
      s.WriteEnd();
      CDE_CHECK;
    }
    s.WriteEnd();
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void EmGRID::Read(CdeMEDIUM& s) {
  CDE_ENTER();
  CDE_TRY {
    Free();
    s.ReadBegin();
    const int32_t n = s.ReadInt();
    CDE_CHECK;
    if (n < 1 || n > EM_GRIDMAX) CDE_RAISE(XCDE_INVOLVED);
    Alloc(n);
    CDE_CHECK;
    for (int32_t iz = 0; iz <= rz; iz++) {
      s.ReadBegin();
      const int32_t rx = s.ReadInt();
      const int32_t ry = s.ReadInt();
      CDE_CHECK;
      if (rx < 1 || rx > EM_GRIDMAX || ry < 1 || ry > EM_GRIDMAX) CDE_RAISE(XCDE_INVOLVED);
      // This is checked before allocating: rx = ry = 1000 passes the bounds above, but asks for
      // 2001 * 1001 values, more than EM_LAYERMAX, so it is refused.
      if ((2 * int64_t(rx) + 1) * (int64_t(ry) + 1) > EM_LAYERMAX) CDE_RAISE(XCDE_INVOLVED);
      AllocLayer(iz, rx, ry);
      CDE_CHECK;
      for (int32_t iy = 0; iy <= ry; iy++) {
        for (int32_t ix = -rx; ix <= rx; ix++) {
          // Each value must pass the range of kGridValue. A failure leaves this layer's later
          // values at 0 and the later layers empty.
          const double v = EmReadReal(s, kGridValue);
          CDE_CHECK;
          data[iz].F[ix][iy] = v;
        }
      }
      s.ReadEnd(1);
      CDE_CHECK;
    }
    s.ReadEnd(1);
    CDE_CHECK;
  }
  CDE_POINT;
  CDE_NOREPAIR;
}
