// The value grid of an emitter model: a layered table on a one-metre step in the
// emitter's own space (x signed, y >= 0 stored and mirrored, z >= 0 downwards),
// answered at any point by trilinear interpolation and 0 outside.
#pragma once
#include <cstdint>

#include "lib/point.h"

class CdeMEDIUM;

// Bounds of a grid read from a file; anything beyond them is a damaged file.
enum : int32_t {
  EM_GRIDMAX = 1000,           // rz, rx and ry each
  EM_LAYERMAX = 1 << 20,       // values of one layer, (2 rx + 1) (ry + 1)
};

// One horizontal layer: columns ix = -rx .. rx of rows iy = 0 .. ry. F[ix][iy]
// addresses a value with a negative ix directly; F is null while the layer is empty.
struct EmLAYER {
  int32_t rx;
  int32_t ry;
  double** F;
};

class EmGRID {
 public:
  EmGRID() = default;
  EmGRID(const EmGRID&) = delete;
  EmGRID& operator=(const EmGRID&) = delete;
  ~EmGRID() { Free(); }

  // rz + 1 empty layers (guarded; XALLOC).
  void Alloc(int32_t arz);
  // The columns of layer iz, values 0 (guarded; XALLOC leaves the
  // layer empty).
  void AllocLayer(int32_t iz, int32_t arx, int32_t ary);
  void FreeLayer(int32_t iz);
  void Free();

  void Set(int32_t ix, int32_t iy, int32_t iz, double value);
  double Get(int32_t ix, int32_t iy, int32_t iz) const;

  // The cell (lower corner node) that holds p; false outside the grid.
  bool FindCell(const AgPOINT& p, int32_t* ix, int32_t* iy, int32_t* iz) const;
  // The value at p, 0 outside the grid.
  double Interpolate(const AgPOINT& p) const;

  // Each out parameter is optional.
  const EmLAYER& GetLayer(int32_t iz, int32_t* rx = nullptr, int32_t* ry = nullptr) const;
  int32_t LastLayer() const { return rz; }
  // The rz + 1 layers for loops that interpolate without calls; null while empty.
  const EmLAYER* Layers() const { return data; }
  bool IsEmpty() const { return data == nullptr; }

  // The grid record (guarded). Read refuses dimensions below 1 or beyond the bounds
  // above, before allocating, and values beyond +-1e7 W/m2 or not finite with
  // XCDE_INVOLVED.
  void Write(CdeMEDIUM& s) const;
  void Read(CdeMEDIUM& s);

 private:
  int32_t rz = 0;
  EmLAYER* data = nullptr;
};
