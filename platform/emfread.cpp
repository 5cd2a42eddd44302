// The reader of enhanced metafiles: records of a 32-bit type and a 32-bit size,
// the first a header with the " EMF" signature, the last EMR_EOF. Records the
// player does not draw are checked for their size and skipped.
#include "platform/metabytes.h"
#include "platform/metapicture.h"
#include "platform/textcodec.h"

#include <climits>
#include <memory>
#include <new>

namespace {

// Reads count points (16- or 32-bit pairs) at off into the picture's pool as the
// step's points; false when they do not fit.
bool ReadPoints(TRecordView& r, std::size_t off, std::uint32_t count, bool small, TMetaStep& s, TMetaPicture& pic) {
  // Points take 4 bytes as 16-bit pairs and 8 as 32-bit pairs; dividing the room instead of
  // multiplying the count keeps a huge count from wrapping. With r.size 40 and off 28, at most
  // three 16-bit points fit.
  std::size_t each = small ? 4 : 8;
  if (off > r.size || count > (r.size - off) / each) return r.ok = false;
  s.at = std::uint32_t(pic.points.size());
  s.n = count;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::size_t at = off + i * each;
    pic.points.push_back(small ? TMetaPoint{r.I16(at), r.I16(at + 2)} : TMetaPoint{r.I32(at), r.I32(at + 4)});
  }
  // Returning r.ok means a failed read earlier in this record also fails the record.
  return r.ok;
}

// UTF-16 characters (little-endian) to Windows-1252 as the step's text; stops at a NUL.
bool Utf16Text(TRecordView& r, std::size_t off, std::uint32_t count, TMetaStep& s, TMetaPicture& pic) {
  // The same wrap-free room check as for points, at two bytes per unit; units after the first NUL
  // are ignored.
  if (off > r.size || count > (r.size - off) / 2) return r.ok = false;
  std::u16string units;
  for (std::uint32_t i = 0; i < count; ++i) {
    char16_t c = char16_t(r.U16(off + 2 * std::size_t(i)));
    if (c == 0) break;
    units.push_back(c);
  }
  std::string text = ToAnsi(QString::fromUtf16(units.data(), qsizetype(units.size())));
  pic.AddText(s, text.data(), text.size());
  return true;
}

bool FitsInt(std::int64_t v) { return v >= INT_MIN && v <= INT_MAX; }

bool ReadRecord(TRecordView& r, std::uint32_t type, TMetaPicture& pic) {
  TMetaStep s;
  s.kind = type;
  switch (type) {
    case EMR_POLYBEZIER: case EMR_POLYGON: case EMR_POLYLINE: case EMR_POLYBEZIERTO: case EMR_POLYLINETO:
    case EMR_POLYBEZIER16: case EMR_POLYGON16: case EMR_POLYLINE16: case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16: {
      // Relies on the 16-bit record numbers lying above the 32-bit ones in the same order, so
      // subtracting maps each onto its 32-bit kind and the player sees one kind per shape. The
      // count sits at 24 and the points at 28, after the bounds.
      bool small = type >= EMR_POLYBEZIER16;
      if (small) s.kind = type - EMR_POLYBEZIER16 + EMR_POLYBEZIER;
      if (!ReadPoints(r, 28, r.U32(24), small, s, pic)) return false;
      break;
    }
    case EMR_POLYPOLYLINE: case EMR_POLYPOLYGON: case EMR_POLYPOLYLINE16: case EMR_POLYPOLYGON16: {
      bool small = type >= EMR_POLYPOLYLINE16;
      if (small) s.kind = type - EMR_POLYPOLYLINE16 + EMR_POLYPOLYLINE;
      std::uint32_t figures = r.U32(24), total = r.U32(28);
      // Each figure's size takes 4 bytes after the 32-byte head. The sizes must add up exactly to
      // the point total, summed in 64 bits so they cannot wrap. Example: 2 figures of 3 and 4
      // points need a total of 7, and the points start at 32 + 8 = 40.
      if (!r.ok || figures > (r.size - 32) / 4) return false;
      std::uint64_t sum = 0;
      s.sizesAt = std::uint32_t(pic.sizes.size());
      s.figures = figures;
      for (std::uint32_t i = 0; i < figures; ++i) {
        pic.sizes.push_back(r.U32(32 + 4 * std::size_t(i)));
        sum += pic.sizes.back();
      }
      if (sum != total) return false;
      if (!ReadPoints(r, 32 + 4 * std::size_t(figures), total, small, s, pic)) return false;
      break;
    }
    case EMR_SETWINDOWEXTEX: case EMR_SETWINDOWORGEX: case EMR_SETVIEWPORTEXTEX: case EMR_SETVIEWPORTORGEX:
    case EMR_MOVETOEX: case EMR_LINETO:
      s.a[0] = r.I32(8);
      s.a[1] = r.I32(12);
      break;
    case EMR_SETMAPMODE: case EMR_SETBKMODE: case EMR_SETPOLYFILLMODE: case EMR_SETROP2: case EMR_SETTEXTALIGN:
    case EMR_SETTEXTCOLOR: case EMR_SETBKCOLOR: case EMR_RESTOREDC: case EMR_SELECTOBJECT: case EMR_DELETEOBJECT:
      s.a[0] = r.I32(8);
      break;
    case EMR_SAVEDC: case EMR_BEGINPATH: case EMR_ENDPATH: case EMR_CLOSEFIGURE: case EMR_ABORTPATH:
      break;
    case EMR_FILLPATH: case EMR_STROKEANDFILLPATH: case EMR_STROKEPATH:
      if (!r.Has(8, 16)) return false;  // the bounds
      break;
    case EMR_SETWORLDTRANSFORM: case EMR_MODIFYWORLDTRANSFORM:
      s.at = std::uint32_t(pic.reals.size());
      for (int i = 0; i < 6; ++i) pic.reals.push_back(r.F32(8 + 4 * std::size_t(i)));
      s.a[0] = type == EMR_SETWORLDTRANSFORM ? 4 : r.I32(32);
      break;
    case EMR_ELLIPSE: case EMR_RECTANGLE: case EMR_ROUNDRECT:
      for (int i = 0; i < 4; ++i) s.a[i] = r.I32(8 + 4 * std::size_t(i));
      if (type == EMR_ROUNDRECT) { s.a[4] = r.I32(24); s.a[5] = r.I32(28); }
      break;
    case EMR_CREATEPEN:
      s.a[0] = r.I32(8);
      s.a[1] = r.I32(12);
      s.a[2] = r.I32(16);
      s.a[3] = r.I32(24);
      break;
    case EMR_EXTCREATEPEN:
      // The extended pen is stored as a plain pen: handle, style, a width only for geometric pens,
      // and colour. A null brush turns it into PS_NULL.
      s.kind = EMR_CREATEPEN;
      s.a[0] = r.I32(8);
      s.a[1] = r.I32(28);
      s.a[2] = (r.U32(28) & 0x10000u) ? r.I32(32) : 0;  // geometric pens have a width
      s.a[3] = r.I32(40);
      if (r.U32(36) == BS_NULL) s.a[1] = PS_NULL;
      break;
    case EMR_CREATEBRUSHINDIRECT:
      s.a[0] = r.I32(8);
      s.a[1] = r.I32(12);
      s.a[2] = r.I32(16);
      s.a[3] = r.I32(20);
      break;
    case EMR_EXTCREATEFONTINDIRECTW:
      // Reads the handle, the height, the weight, and the italic, underline, strike-out and
      // charset bytes of the logical font; the face name is 32 UTF-16 units at 40.
      s.a[0] = r.I32(8);
      s.a[1] = r.I32(12);
      s.a[2] = r.I32(28);
      s.a[3] = r.U8(32);
      s.a[4] = r.U8(33);
      s.a[5] = r.U8(34);
      s.a[6] = r.U8(35);
      if (!Utf16Text(r, 40, 32, s, pic)) return false;
      break;
    case EMR_EXTTEXTOUTA: case EMR_EXTTEXTOUTW: {
      // Both text records become one kind because wide text is converted to Windows-1252 here.
      // Offsets 36 to 68 hold the reference point, the options and the clip rectangle; the string
      // offset at 48 counts from the record's start.
      s.kind = EMR_EXTTEXTOUTA;
      s.a[0] = r.I32(36);
      s.a[1] = r.I32(40);
      std::uint32_t chars = r.U32(44), at = r.U32(48);
      s.a[2] = r.I32(52);
      for (int i = 0; i < 4; ++i) s.a[3 + i] = r.I32(56 + 4 * std::size_t(i));
      if (!r.ok) return false;
      if (type == EMR_EXTTEXTOUTW) {
        if (!Utf16Text(r, at, chars, s, pic)) return false;
      } else {
        if (at > r.size || chars > r.size - at) return false;
        pic.AddText(s, reinterpret_cast<const char*>(r.p + at), chars);
      }
      break;
    }
    default:
      // An unknown record type adds no step but does not fail the picture.
      return true;  // not drawn; its size was checked
  }
  if (!r.ok) return false;
  pic.steps.push_back(std::move(s));
  return true;
}

}  // namespace

HENHMETAFILE SetEnhMetaFileBits(std::size_t size, const unsigned char* bits) {
  // 88 bytes is the smallest header taken. The header's own size must lie between that and the
  // whole file and be a multiple of four, since the records are walked from its end.
  if (!bits || size < 88 || size > kMetaMaxBytes) return nullptr;
  try {
    auto pic = std::make_unique<TMetaPicture>();
    TRecordView head{bits, size};
    std::uint32_t headSize = head.U32(4);
    if (head.U32(0) != EMR_HEADER || headSize < 88 || headSize > size || headSize % 4 ||
        head.U32(40) != ENHMETA_SIGNATURE)
      return nullptr;
    ENHMETAHEADER& h = pic->header;
    h.rclBounds = TRect(head.I32(8), head.I32(12), head.I32(16), head.I32(20));
    h.rclFrame = TRect(head.I32(24), head.I32(28), head.I32(32), head.I32(36));
    // Sizes of frame and bounds must be ints, as their users take them.
    for (const TRect& box : {h.rclBounds, h.rclFrame})
      if (!FitsInt(std::int64_t(box.right) - box.left) || !FitsInt(std::int64_t(box.bottom) - box.top)) return nullptr;
    h.nBytes = std::uint32_t(size);
    h.nHandles = head.U16(56);
    h.szlDevice = TSize(head.I32(72), head.I32(76));
    h.szlMillimeters = TSize(head.I32(80), head.I32(84));
    if (h.szlDevice.cx <= 0 || h.szlDevice.cy <= 0 || h.szlMillimeters.cx <= 0 || h.szlMillimeters.cy <= 0)
      return nullptr;
    // Two walks over the records: the first checks their sizes and counts them,
    // so that the steps are allocated once; the second reads them. Each gives
    // the number of records, 0 for a damaged picture.
    auto walk = [&](TMetaPicture* into) -> std::uint32_t {
      std::size_t off = headSize;
      // The count starts at 1 for the header and includes the end record: a header, three drawing
      // records and EMR_EOF give 5.
      std::uint32_t records = 1;
      while (true) {
        // Running to the end of the data without EMR_EOF also lands here, because off then equals
        // size.
        if (size - off < 8) return 0;  // short record, or no end-of-file record
        TRecordView r{bits + off, size - off};
        std::uint32_t type = r.U32(0), rsize = r.U32(4);
        // Each record must be at least its 8-byte head, four-aligned and inside the data. r.size
        // is then narrowed, so reads are measured against this record alone.
        if (rsize < 8 || rsize % 4 || rsize > size - off) return 0;
        r.size = rsize;
        ++records;
        if (type == EMR_EOF) return records;
        // A second header counts as damage; only the second walk, which has a picture, reads the
        // records.
        if (type == EMR_HEADER || (into && !ReadRecord(r, type, *into))) return 0;
        off += rsize;
      }
    };
    h.nRecords = walk(nullptr);
    if (h.nRecords == 0) return nullptr;
    // Each record adds at most one step, so the record count bounds the steps and the second
    // walk's push_back does not reallocate.
    pic->steps.reserve(h.nRecords);
    if (walk(pic.get()) == 0) return nullptr;
    return pic.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool GetEnhMetaFileHeader(HENHMETAFILE metafile, ENHMETAHEADER& header) {
  if (!metafile) return false;
  header = metafile->header;
  return true;
}

bool DeleteEnhMetaFile(HENHMETAFILE metafile) {
  if (!metafile) return false;
  delete metafile;
  return true;
}

int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  long long p = (long long)a * b;
  long long q = p / c, rem = p % c;
  // Round half away from zero.
  if (2 * (rem < 0 ? -rem : rem) >= (c < 0 ? -(long long)c : c)) q += ((p < 0) != (c < 0)) ? -1 : 1;
  // A zero divisor and a result outside int both give -1.
  if (q > 2147483647LL || q < -2147483647LL - 1) return -1;
  return int(q);
}
