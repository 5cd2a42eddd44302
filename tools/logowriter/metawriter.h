// Writers of enhanced and Windows metafile bytes: the records our logos use, in
// the little-endian layout the platform layer's reader takes. The logo writer
// draws the shipped logos with them; tests build sound and damaged pictures.
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace MetaWriter {

using Bytes = std::vector<unsigned char>;

inline void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((unsigned char)(v >> (8 * i)));
}
inline void Put16(Bytes& b, std::uint16_t v) {
  b.push_back((unsigned char)(v & 0xFF));
  b.push_back((unsigned char)(v >> 8));
}
inline void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
  if (at > b.size() || b.size() - at < 4) return;
  for (int i = 0; i < 4; ++i) b[at + i] = (unsigned char)(v >> (8 * i));
}
inline std::uint32_t FloatBits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

struct Point { std::int32_t x, y; };

// An enhanced metafile. The frame is in hundredths of a millimetre; the
// reference device counts 100 pixels per millimetre's hundred, i.e. one pixel
// per hundredth of a millimetre, so logical units equal frame units in MM_TEXT.
class Emf {
 public:
  enum : std::uint32_t {
    HEADER = 1, POLYBEZIER = 2, POLYGON = 3, POLYLINE = 4, POLYBEZIERTO = 5, POLYLINETO = 6,
    POLYPOLYGON = 8, SETWINDOWEXTEX = 9, SETWINDOWORGEX = 10, SETVIEWPORTEXTEX = 11, SETVIEWPORTORGEX = 12,
    EOF_ = 14, SETMAPMODE = 17, SETBKMODE = 18, SETPOLYFILLMODE = 19, SETROP2 = 20, SETTEXTALIGN = 22,
    SETTEXTCOLOR = 24, SETBKCOLOR = 25, MOVETOEX = 27, SAVEDC = 33, RESTOREDC = 34, SETWORLDTRANSFORM = 35,
    MODIFYWORLDTRANSFORM = 36, SELECTOBJECT = 37, CREATEPEN = 38, CREATEBRUSHINDIRECT = 39, DELETEOBJECT = 40,
    ELLIPSE = 42, RECTANGLE = 43, LINETO = 54, BEGINPATH = 59, ENDPATH = 60, CLOSEFIGURE = 61, FILLPATH = 62,
    STROKEANDFILLPATH = 63, STROKEPATH = 64, EXTCREATEFONTINDIRECTW = 82, EXTTEXTOUTA = 83, EXTTEXTOUTW = 84,
    POLYGON16 = 86, POLYLINE16 = 87, GDICOMMENT = 70,
  };

  Emf(std::int32_t frameRight, std::int32_t frameBottom) {
    Put32(b_, HEADER);
    Put32(b_, 88);
    for (std::int32_t v : {0, 0, frameRight, frameBottom}) Put32(b_, std::uint32_t(v));  // bounds
    for (std::int32_t v : {0, 0, frameRight, frameBottom}) Put32(b_, std::uint32_t(v));  // frame
    Put32(b_, 0x464D4520u);  // signature
    Put32(b_, 0x10000);      // version
    Put32(b_, 0);            // bytes (at Finish)
    Put32(b_, 0);            // records (at Finish)
    Put32(b_, 0);            // handles (at Finish) and reserved
    Put32(b_, 0);            // description
    Put32(b_, 0);
    Put32(b_, 0);            // palette entries
    Put32(b_, 100000);       // device: 100000 x 100000 pixels ...
    Put32(b_, 100000);
    Put32(b_, 1000);         // ... over 1000 x 1000 millimetres
    Put32(b_, 1000);
    records_ = 1;
  }

  // Any record from its 32-bit fields after type and size.
  Emf& Record(std::uint32_t type, std::initializer_list<std::uint32_t> fields) {
    return Raw(type, std::vector<std::uint32_t>(fields));
  }
  Emf& Raw(std::uint32_t type, const std::vector<std::uint32_t>& fields) {
    Put32(b_, type);
    Put32(b_, std::uint32_t(8 + 4 * fields.size()));
    for (std::uint32_t f : fields) Put32(b_, f);
    ++records_;
    return *this;
  }

  Emf& Pen(std::uint32_t index, std::uint32_t style, std::int32_t width, std::uint32_t color) {
    return Record(CREATEPEN, {index, style, std::uint32_t(width), 0, color});
  }
  Emf& Brush(std::uint32_t index, std::uint32_t style, std::uint32_t color, std::uint32_t hatch = 0) {
    return Record(CREATEBRUSHINDIRECT, {index, style, color, hatch});
  }
  Emf& Select(std::uint32_t index) { return Record(SELECTOBJECT, {index}); }
  Emf& Delete(std::uint32_t index) { return Record(DELETEOBJECT, {index}); }
  Emf& Mode(std::uint32_t type, std::uint32_t value) { return Record(type, {value}); }
  Emf& Pair(std::uint32_t type, std::int32_t x, std::int32_t y) {
    return Record(type, {std::uint32_t(x), std::uint32_t(y)});
  }
  Emf& Box(std::uint32_t type, std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
    return Record(type, {std::uint32_t(l), std::uint32_t(t), std::uint32_t(r), std::uint32_t(b)});
  }
  Emf& Plain(std::uint32_t type) { return Record(type, {}); }
  // A path record's bounds are not used by the reader.
  Emf& PathEnd(std::uint32_t type) { return Record(type, {0, 0, 0, 0}); }

  // Polygon, polyline, Bézier and their "to" forms with 32-bit points.
  Emf& Poly(std::uint32_t type, const std::vector<Point>& pts) {
    std::vector<std::uint32_t> f{0, 0, 0, 0, std::uint32_t(pts.size())};
    for (const Point& p : pts) { f.push_back(std::uint32_t(p.x)); f.push_back(std::uint32_t(p.y)); }
    return Raw(type, f);
  }
  Emf& PolyPolygon(const std::vector<std::vector<Point>>& figures) {
    std::vector<std::uint32_t> f{0, 0, 0, 0, std::uint32_t(figures.size()), 0};
    std::uint32_t total = 0;
    for (const auto& fig : figures) { f.push_back(std::uint32_t(fig.size())); total += std::uint32_t(fig.size()); }
    f[5] = total;
    for (const auto& fig : figures)
      for (const Point& p : fig) { f.push_back(std::uint32_t(p.x)); f.push_back(std::uint32_t(p.y)); }
    return Raw(POLYPOLYGON, f);
  }
  Emf& Transform(std::uint32_t type, float m11, float m12, float m21, float m22, float dx, float dy,
                 std::uint32_t mode = 4) {
    std::vector<std::uint32_t> f{FloatBits(m11), FloatBits(m12), FloatBits(m21), FloatBits(m22), FloatBits(dx),
                                 FloatBits(dy)};
    if (type == MODIFYWORLDTRANSFORM) f.push_back(mode);
    return Raw(type, f);
  }
  // A font: LOGFONTW with the face in UTF-16 (Latin-1 faces only).
  Emf& Font(std::uint32_t index, std::int32_t height, std::int32_t weight, const std::string& face) {
    std::vector<std::uint32_t> f{index, std::uint32_t(height), 0, 0, 0, std::uint32_t(weight), 1u << 24, 0};
    std::u16string w(32, u'\0');
    for (std::size_t i = 0; i < face.size() && i < 31; ++i) w[i] = char16_t((unsigned char)face[i]);
    for (std::size_t i = 0; i < 32; i += 2) f.push_back(std::uint32_t(w[i]) | (std::uint32_t(w[i + 1]) << 16));
    return Raw(EXTCREATEFONTINDIRECTW, f);
  }
  // Text in UTF-16 at the reference point, without options.
  Emf& Text(std::int32_t x, std::int32_t y, const std::string& latin1) {
    std::vector<std::uint32_t> f{0, 0, 0, 0, 1, 0, 0, std::uint32_t(x), std::uint32_t(y),
                                 std::uint32_t(latin1.size()), 0, 0, 0, 0, 0, 0, 0};
    f[10] = std::uint32_t(8 + 4 * f.size());  // the string follows the fields
    std::u16string w;
    for (char c : latin1) w.push_back(char16_t((unsigned char)c));
    if (w.size() % 2) w.push_back(u'\0');
    for (std::size_t i = 0; i < w.size(); i += 2) f.push_back(std::uint32_t(w[i]) | (std::uint32_t(w[i + 1]) << 16));
    return Raw(EXTTEXTOUTW, f);
  }

  // Ends the picture with EOF and fills in the header's totals.
  Bytes Finish(std::uint32_t handles) {
    Record(EOF_, {0, 0, 20});
    Set32(b_, 48, std::uint32_t(b_.size()));
    Set32(b_, 52, records_);
    Set32(b_, 56, handles & 0xFFFF);
    return b_;
  }

 private:
  Bytes b_;
  std::uint32_t records_ = 0;
};

// A Windows metafile (16-bit words), optionally behind a placeable header.
class Wmf {
 public:
  explicit Wmf(std::uint16_t objects) : objects_(objects) {}
  Wmf& Record(std::uint16_t function, std::initializer_list<std::int16_t> params) {
    Put32(b_, std::uint32_t(3 + params.size()));
    Put16(b_, function);
    for (std::int16_t p : params) Put16(b_, std::uint16_t(p));
    return *this;
  }
  // Placeable header: bounding box in units of unitsPerInch.
  Bytes Finish(bool placeable, std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t bottom,
               std::uint16_t unitsPerInch) {
    Record(0, {});
    Bytes out;
    if (placeable) {
      Put32(out, 0x9AC6CDD7u);
      Put16(out, 0);
      for (std::int16_t v : {l, t, r, bottom}) Put16(out, std::uint16_t(v));
      Put16(out, unitsPerInch);
      Put32(out, 0);
      Put16(out, 0);  // checksum, not checked
    }
    Put16(out, 1);
    Put16(out, 9);
    Put16(out, 0x300);
    Put32(out, std::uint32_t((18 + b_.size()) / 2));
    Put16(out, objects_);
    Put32(out, 0);
    Put16(out, 0);
    out.insert(out.end(), b_.begin(), b_.end());
    return out;
  }

 private:
  Bytes b_;
  std::uint16_t objects_;
};

}  // namespace MetaWriter
