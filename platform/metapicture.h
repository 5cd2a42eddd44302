// Inside the layer only: a read metafile as a list of checked drawing steps. Both
// readers (enhanced and Windows metafiles) produce it; the player consumes it.
#pragma once
#include "platform/metafile.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// Step kinds: the enhanced metafile's record types, plus one of our own.
enum : std::uint32_t {
  EMR_HEADER = 1, EMR_POLYBEZIER = 2, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_POLYBEZIERTO = 5,
  EMR_POLYLINETO = 6, EMR_POLYPOLYLINE = 7, EMR_POLYPOLYGON = 8, EMR_SETWINDOWEXTEX = 9,
  EMR_SETWINDOWORGEX = 10, EMR_SETVIEWPORTEXTEX = 11, EMR_SETVIEWPORTORGEX = 12, EMR_EOF = 14,
  EMR_SETMAPMODE = 17, EMR_SETBKMODE = 18, EMR_SETPOLYFILLMODE = 19, EMR_SETROP2 = 20,
  EMR_SETTEXTALIGN = 22, EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25, EMR_MOVETOEX = 27,
  EMR_SAVEDC = 33, EMR_RESTOREDC = 34, EMR_SETWORLDTRANSFORM = 35, EMR_MODIFYWORLDTRANSFORM = 36,
  EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39, EMR_DELETEOBJECT = 40,
  EMR_ELLIPSE = 42, EMR_RECTANGLE = 43, EMR_ROUNDRECT = 44, EMR_LINETO = 54, EMR_BEGINPATH = 59,
  EMR_ENDPATH = 60, EMR_CLOSEFIGURE = 61, EMR_FILLPATH = 62, EMR_STROKEANDFILLPATH = 63,
  EMR_STROKEPATH = 64, EMR_ABORTPATH = 68, EMR_EXTCREATEFONTINDIRECTW = 82, EMR_EXTTEXTOUTA = 83,
  EMR_EXTTEXTOUTW = 84, EMR_POLYBEZIER16 = 85, EMR_POLYGON16 = 86, EMR_POLYLINE16 = 87,
  EMR_POLYBEZIERTO16 = 88, EMR_POLYLINETO16 = 89, EMR_POLYPOLYLINE16 = 90, EMR_POLYPOLYGON16 = 91,
  EMR_EXTCREATEPEN = 95,
  kStepNullObject = 0x10000,  // takes an object slot and draws nothing (Windows metafiles)
};

enum : int { ALTERNATE = 1, WINDING = 2 };
enum : unsigned { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };
enum : int { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };

struct TMetaPoint {
  std::int32_t x = 0, y = 0;
};

// One drawing step. Its variable parts (points, figure sizes, characters, a
// transform's reals) lie in the picture's pools, so that a step is small and the
// picture's memory stays a small multiple of its file's size. Its fields by kind:
//  points, polylines, polygons, Béziers: n points from at (poly-poly steps:
//        figures sizes from sizesAt, which add up to n)
//  rectangle, ellipse, round rectangle: a[0..3] corners, a[4..5] corner size
//  moves, lines, origins, extents: a[0], a[1]
//  modes, colours, save levels, object indexes: a[0]
//  pen: a[0] index, a[1] style, a[2] width, a[3] colour
//  brush: a[0] index, a[1] style, a[2] colour, a[3] hatch
//  font: a[0] index, a[1] height, a[2] weight, a[3] italic, a[4] underline,
//        a[5] strike-out, a[6] charset; n characters from at: the face
//  text: a[0], a[1] reference point, a[2] options, a[3..6] rectangle; n
//        characters from at in Windows-1252
//  transforms: six reals from at (eM11, eM12, eM21, eM22, eDx, eDy), a[0] the
//        modify mode
struct TMetaStep {
  std::uint32_t kind = 0;
  std::int32_t a[8] = {};
  std::uint32_t at = 0, n = 0;
  std::uint32_t sizesAt = 0, figures = 0;
};

struct TMetaPicture {
  ENHMETAHEADER header;
  std::vector<TMetaStep> steps;
  std::vector<TMetaPoint> points;
  std::vector<std::uint32_t> sizes;
  std::vector<double> reals;
  std::string chars;

  const TMetaPoint* Points(const TMetaStep& s) const { return points.data() + s.at; }
  const std::uint32_t* Sizes(const TMetaStep& s) const { return sizes.data() + s.sizesAt; }
  const double* Reals(const TMetaStep& s) const { return reals.data() + s.at; }
  std::string Text(const TMetaStep& s) const { return chars.substr(s.at, s.n); }
  // Characters for a step, up to a NUL; sets its at and n.
  void AddText(TMetaStep& s, const char* text, std::size_t size) {
    s.at = std::uint32_t(chars.size());
    s.n = std::uint32_t(std::find(text, text + size, '\0') - text);
    chars.append(text, s.n);
  }
};

// Limits that keep a damaged picture from asking for absurd work.
constexpr std::uint32_t kMetaMaxHandles = 65535;
constexpr std::size_t kMetaMaxBytes = std::size_t(64) << 20;
