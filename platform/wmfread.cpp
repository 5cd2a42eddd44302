// The reader of Windows metafiles: an 18-byte header, then records of a 32-bit
// size in 16-bit words and a 16-bit function, the last META_EOF. It converts them
// into the steps of an enhanced metafile whose frame is the picture's extent:
// the metafile's window (SetWindowOrg/SetWindowExt) is mapped onto that frame,
// its own mapping mode and viewport records are the converter's and are ignored.
// Objects take the lowest free slot of the metafile's object table, as Windows
// assigns them.
#include "platform/metabytes.h"
#include "platform/metapicture.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <set>

namespace {

// The function codes Record converts; any other code is skipped by its default case.
enum : std::uint16_t {
  META_EOF = 0x0000, META_SAVEDC = 0x001E, META_CREATEPALETTE = 0x00F7, META_SETBKMODE = 0x0102,
  META_SETMAPMODE = 0x0103, META_SETROP2 = 0x0104, META_SETPOLYFILLMODE = 0x0106,
  META_RESTOREDC = 0x0127, META_SELECTOBJECT = 0x012D, META_SETTEXTALIGN = 0x012E,
  META_DIBCREATEPATTERNBRUSH = 0x0142, META_DELETEOBJECT = 0x01F0, META_CREATEPATTERNBRUSH = 0x01F9,
  META_SETBKCOLOR = 0x0201, META_SETTEXTCOLOR = 0x0209, META_SETWINDOWORG = 0x020B,
  META_SETWINDOWEXT = 0x020C, META_LINETO = 0x0213, META_MOVETO = 0x0214,
  META_CREATEPENINDIRECT = 0x02FA, META_CREATEFONTINDIRECT = 0x02FB, META_CREATEBRUSHINDIRECT = 0x02FC,
  META_POLYGON = 0x0324, META_POLYLINE = 0x0325, META_ELLIPSE = 0x0418, META_RECTANGLE = 0x041B,
  META_TEXTOUT = 0x0521, META_POLYPOLYGON = 0x0538, META_ROUNDRECT = 0x061C, META_CREATEREGION = 0x06FF,
  META_EXTTEXTOUT = 0x0A32,
};

// One conversion's state: the object table, the first window extent, and the box of drawn
// coordinates, which SetWinMetaFileBits reads after the walk to build the frame.
struct TConverter {
  TConverter(TMetaPicture& picture, std::size_t tableSize) : pic(picture), slots(tableSize, false) {}

  TMetaPicture& pic;
  // Sized from the header's object count; a slot at or above it is out of range.
  std::vector<bool> slots;  // object table: taken or free
  bool hasWindowExt = false;
  TMetaPoint windowExt;
  // Inverted at the start so the first See sets all four; afterwards minX <= maxX means at least
  // one coordinate was seen.
  int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;

  void See(int x, int y) {
    minX = std::min(minX, x); maxX = std::max(maxX, x);
    minY = std::min(minY, y); maxY = std::max(maxY, y);
  }
  // Slots below next have been taken; freed holds those of them given back.
  std::uint32_t next = 0;
  // Ordered, so begin() is the lowest slot given back. Example: with slots 0 to 2 taken (next 3)
  // and then 1 and 0 freed, Take returns EMF index 1, then 2, then 4.
  std::set<std::uint32_t> freed;

  // The lowest free slot for a new object (EMF index = slot + 1), or -1 when the
  // table is full.
  int Take() {
    // Every freed slot lies below next, so the lowest freed one comes before next; a full table
    // gives -1, which is stored as the step's object index.
    std::uint32_t slot = next;
    if (!freed.empty()) {
      slot = *freed.begin();
      freed.erase(freed.begin());
    } else if (next < slots.size()) {
      ++next;
    } else {
      return -1;
    }
    slots[slot] = true;
    return int(slot) + 1;
  }
  void Free(std::uint32_t slot) {
    // Out-of-range slots and slots not taken are ignored, so a repeated delete changes nothing.
    if (slot >= slots.size() || !slots[slot]) return;
    slots[slot] = false;
    freed.insert(slot);
  }

  // Appends count points of two 16-bit words from off to the picture's shared point list and
  // records their start and count in the step.
  bool Points(TRecordView& r, std::size_t off, std::uint32_t count, TMetaStep& s) {
    // The division keeps 4 * count from overflowing; e.g. 22 bytes left after off allow at most 5
    // points.
    if (off > r.size || count > (r.size - off) / 4) return r.ok = false;
    s.at = std::uint32_t(pic.points.size());
    s.n = count;
    for (std::uint32_t i = 0; i < count; ++i) {
      TMetaPoint p{r.I16(off + 4 * std::size_t(i)), r.I16(off + 4 * std::size_t(i) + 2)};
      See(p.x, p.y);
      pic.points.push_back(p);
    }
    return true;
  }

  // Turns one record into at most one step; false abandons the whole picture. The record holds
  // coordinates last to first, so y is read before x.
  bool Record(TRecordView& r, std::uint16_t fn) {
    TMetaStep s;
    // The 4-byte size and 2-byte function take the first 6 bytes.
    const std::size_t p = 6;  // the parameters follow size and function
    switch (fn) {
      case META_SETBKMODE: s.kind = EMR_SETBKMODE; s.a[0] = r.U16(p); break;
      case META_SETROP2: s.kind = EMR_SETROP2; s.a[0] = r.U16(p); break;
      case META_SETPOLYFILLMODE: s.kind = EMR_SETPOLYFILLMODE; s.a[0] = r.U16(p); break;
      case META_SETTEXTALIGN: s.kind = EMR_SETTEXTALIGN; s.a[0] = r.U16(p); break;
      case META_SETBKCOLOR: s.kind = EMR_SETBKCOLOR; s.a[0] = r.I32(p); break;
      case META_SETTEXTCOLOR: s.kind = EMR_SETTEXTCOLOR; s.a[0] = r.I32(p); break;
      case META_SAVEDC: s.kind = EMR_SAVEDC; break;
      case META_RESTOREDC: s.kind = EMR_RESTOREDC; s.a[0] = r.I16(p); break;
      case META_SETWINDOWORG: case META_SETWINDOWEXT: case META_LINETO: case META_MOVETO:
        s.kind = fn == META_SETWINDOWORG ? EMR_SETWINDOWORGEX
                 : fn == META_SETWINDOWEXT ? EMR_SETWINDOWEXTEX
                 : fn == META_LINETO ? EMR_LINETO : EMR_MOVETOEX;
        s.a[1] = r.I16(p);
        s.a[0] = r.I16(p + 2);
        // Only the first SetWindowExt counts, and only if it was read whole.
        if (fn == META_SETWINDOWEXT && !hasWindowExt && r.ok) {
          hasWindowExt = true;
          windowExt = {s.a[0], s.a[1]};
        }
        // Window origin and extent are not drawn, so only LineTo and MoveTo widen the box.
        if (fn == META_LINETO || fn == META_MOVETO) See(s.a[0], s.a[1]);
        break;
      case META_RECTANGLE: case META_ELLIPSE: case META_ROUNDRECT: {
        s.kind = fn == META_RECTANGLE ? EMR_RECTANGLE : fn == META_ELLIPSE ? EMR_ELLIPSE : EMR_ROUNDRECT;
        std::size_t q = p;
        // RoundRect's corner size comes first; then the four edges are stored in the reverse of
        // the step's order, so a[0], a[1] and a[2], a[3] form the two corners.
        if (fn == META_ROUNDRECT) { s.a[5] = r.I16(q); s.a[4] = r.I16(q + 2); q += 4; }
        s.a[3] = r.I16(q); s.a[2] = r.I16(q + 2); s.a[1] = r.I16(q + 4); s.a[0] = r.I16(q + 6);
        See(s.a[0], s.a[1]);
        See(s.a[2], s.a[3]);
        break;
      }
      case META_POLYGON: case META_POLYLINE:
        s.kind = fn == META_POLYGON ? EMR_POLYGON : EMR_POLYLINE;
        // The first word is the point count; the points follow it.
        if (!Points(r, p + 2, r.U16(p), s)) return false;
        break;
      case META_POLYPOLYGON: {
        s.kind = EMR_POLYPOLYGON;
        std::uint32_t figures = r.U16(p);
        // Each figure's size is one word after the count, so figures cannot exceed the words left.
        // Example: 2 figures of 3 and 4 points give 7 points read from offset 12.
        if (!r.ok || figures > (r.size - p - 2) / 2) return false;
        std::uint32_t total = 0;
        s.sizesAt = std::uint32_t(pic.sizes.size());
        s.figures = figures;
        for (std::uint32_t i = 0; i < figures; ++i) {
          pic.sizes.push_back(r.U16(p + 2 + 2 * std::size_t(i)));
          total += pic.sizes.back();
        }
        if (!Points(r, p + 2 + 2 * std::size_t(figures), total, s)) return false;
        break;
      }
      case META_SELECTOBJECT: case META_DELETEOBJECT: {
        std::uint16_t slot = r.U16(p);
        s.kind = fn == META_SELECTOBJECT ? EMR_SELECTOBJECT : EMR_DELETEOBJECT;
        // An out-of-range slot becomes -1; deleting gives the slot back so a later create reuses
        // it, as Windows does.
        s.a[0] = slot < slots.size() ? int(slot) + 1 : -1;
        if (fn == META_DELETEOBJECT) Free(slot);
        break;
      }
      case META_CREATEPENINDIRECT:
        s.kind = EMR_CREATEPEN;
        s.a[1] = r.U16(p);
        s.a[2] = r.I16(p + 2);
        s.a[3] = r.I32(p + 6);
        s.a[0] = Take();
        break;
      case META_CREATEBRUSHINDIRECT:
        s.kind = EMR_CREATEBRUSHINDIRECT;
        s.a[1] = r.U16(p);
        s.a[2] = r.I32(p + 2);
        s.a[3] = r.U16(p + 6);
        s.a[0] = Take();
        break;
      case META_CREATEFONTINDIRECT: {
        s.kind = EMR_EXTCREATEFONTINDIRECTW;
        s.a[1] = r.I16(p);
        s.a[2] = r.I16(p + 8);
        s.a[3] = r.U8(p + 10);
        s.a[4] = r.U8(p + 11);
        s.a[5] = r.U8(p + 12);
        s.a[6] = r.U8(p + 13);
        // The raw face-name bytes are read only once the fixed fields are known to be inside the
        // record.
        if (!r.ok) return false;
        std::size_t face = p + 18;
        // The face name is at most 32 bytes from offset 24, fewer when the record ends sooner.
        if (face < r.size) pic.AddText(s, reinterpret_cast<const char*>(r.p + face), std::min<std::size_t>(r.size - face, 32));
        s.a[0] = Take();
        break;
      }
      case META_CREATEPALETTE: case META_CREATEPATTERNBRUSH: case META_DIBCREATEPATTERNBRUSH:
      case META_CREATEREGION:
        // Objects that are not drawn still take a slot, so later slot numbers match the
        // metafile's.
        s.kind = kStepNullObject;
        s.a[0] = Take();
        break;
      case META_TEXTOUT: {
        s.kind = EMR_EXTTEXTOUTA;
        // A negative 16-bit count becomes a large unsigned one, which the Has check then refuses.
        std::uint32_t chars = std::uint16_t(r.I16(p));
        // The text is padded to an even length; e.g. 5 characters take 6 bytes, so y and x follow
        // at offsets 14 and 16.
        std::size_t padded = (std::size_t(chars) + 1) & ~std::size_t(1);
        if (!r.Has(p + 2, padded + 4)) return false;
        pic.AddText(s, reinterpret_cast<const char*>(r.p + p + 2), chars);
        s.a[1] = r.I16(p + 2 + padded);
        s.a[0] = r.I16(p + 4 + padded);
        See(s.a[0], s.a[1]);
        break;
      }
      case META_EXTTEXTOUT: {
        s.kind = EMR_EXTTEXTOUTA;
        s.a[1] = r.I16(p);
        s.a[0] = r.I16(p + 2);
        std::uint32_t chars = std::uint16_t(r.I16(p + 4));
        s.a[2] = r.U16(p + 6);
        std::size_t at = p + 8;
        // Only with ETO_OPAQUE or ETO_CLIPPED does a four-word rectangle precede the text; it goes
        // into a[3] to a[6].
        if (s.a[2] & (ETO_OPAQUE | ETO_CLIPPED)) {
          for (int i = 0; i < 4; ++i) s.a[3 + i] = r.I16(at + 2 * std::size_t(i));
          at += 8;
        }
        if (!r.Has(at, chars)) return false;
        pic.AddText(s, reinterpret_cast<const char*>(r.p + at), chars);
        See(s.a[0], s.a[1]);
        break;
      }
      case META_SETMAPMODE:
      default:
        // SetMapMode and unknown functions add no step; the walk already checked the record's
        // size.
        return true;  // not drawn; its size was checked
    }
    // A step is kept only while every read of its record succeeded.
    if (!r.ok) return false;
    pic.steps.push_back(s);
    return true;
  }
};

}  // namespace

// Returns a new picture, or nullptr for a missing, short, oversized or damaged input, or when
// memory runs out. The header must be of type 1 or 2 and 9 words long.
HENHMETAFILE SetWinMetaFileBits(std::size_t size, const unsigned char* bits, const TDC*, const METAFILEPICT* pict) {
  if (!bits || size < 18 || size > kMetaMaxBytes) return nullptr;
  try {
    auto pic = std::make_unique<TMetaPicture>();
    TRecordView head{bits, size};
    std::uint16_t type = head.U16(0), headWords = head.U16(2);
    if ((type != 1 && type != 2) || headWords != 9) return nullptr;
    // The header's word at offset 10 gives the object table's size.
    TConverter conv(*pic, head.U16(10));
    // The converter's own set-up comes first; the frame is filled in at the end.
    for (std::uint32_t k : {EMR_SETMAPMODE, EMR_SETVIEWPORTORGEX, EMR_SETVIEWPORTEXTEX, EMR_SETWINDOWORGEX,
                            EMR_SETWINDOWEXTEX}) {
      // Five placeholders, filled at the end: map mode, viewport origin, viewport extent, window
      // origin, window extent.
      TMetaStep s;
      s.kind = k;
      pic->steps.push_back(s);
    }
    // Two walks over the records: the first checks their sizes and counts them,
    // so that the steps are allocated once; the second converts them. Each
    // gives the number of records, 0 for a damaged picture.
    auto walk = [&](TConverter* into) -> std::size_t {
      // The count starts at 1, so the end record is counted too.
      std::size_t off = 18, records = 1;
      while (true) {
        // off never passes size, because each record's size was checked against the bytes left.
        if (size - off < 6) return 0;  // short record, or no end record
        TRecordView r{bits + off, size - off};
        // The size is in 16-bit words, so it is doubled in 64 bits; e.g. 3 words make 6 bytes, the
        // least that holds size and function.
        std::uint64_t rsize = std::uint64_t(r.U32(0)) * 2;
        std::uint16_t fn = r.U16(4);
        if (rsize < 6 || rsize > size - off) return 0;
        // The view is cut to this record, so a parameter read past its end fails instead of
        // reading the next record.
        r.size = std::size_t(rsize);
        if (fn == META_EOF) return records;
        if (into && !into->Record(r, fn)) return 0;
        off += std::size_t(rsize);
        ++records;
      }
    };
    std::size_t records = walk(nullptr);
    if (records == 0) return nullptr;
    pic->steps.reserve(pic->steps.size() + records);
    // The second walk repeats the first one's checks and converts each record; any failure
    // discards the picture.
    if (walk(&conv) == 0) return nullptr;

    // The window: the first SetWindowExt, else the box of the coordinates.
    TMetaPoint org{0, 0}, ext{0, 0};
    // The first non-zero SetWindowOrg gives the origin; the zeroed placeholder at index 3 is
    // skipped by the same test.
    if (conv.hasWindowExt) {
      ext = conv.windowExt;
      for (const TMetaStep& s : pic->steps)
        if (s.kind == EMR_SETWINDOWORGEX && (s.a[0] || s.a[1])) { org = {s.a[0], s.a[1]}; break; }
    } else if (conv.minX <= conv.maxX) {
      org = {conv.minX, conv.minY};
      ext = {conv.maxX - conv.minX, conv.maxY - conv.minY};
    }
    int fw, fh;
    // A METAFILEPICT in an anisotropic or isotropic mode with positive extents gives the frame
    // directly; otherwise the extent is taken as pixels at 96 per inch and scaled to hundredths of
    // a millimetre, e.g. 96 becomes 2540.
    if (pict && (pict->mm == MM_ANISOTROPIC || pict->mm == MM_ISOTROPIC) && pict->xExt > 0 && pict->yExt > 0) {
      fw = pict->xExt;
      fh = pict->yExt;
    } else {
      fw = MulDiv(std::abs(ext.x), 2540, 96);
      fh = MulDiv(std::abs(ext.y), 2540, 96);
      // A negative result from the scaling refuses the picture.
      if (fw < 0 || fh < 0) return nullptr;
    }
    ENHMETAHEADER& h = pic->header;
    h.rclFrame = TRect(0, 0, fw, fh);
    // The bounds are the frame scaled back to pixels at 96 per inch.
    h.rclBounds = TRect(0, 0, MulDiv(fw, 96, 2540), MulDiv(fh, 96, 2540));
    h.szlDevice = TSize(100000, 100000);  // the reference device counts hundredths of a millimetre
    h.szlMillimeters = TSize(1000, 1000);
    h.nBytes = std::uint32_t(size);
    h.nRecords = std::uint32_t(pic->steps.size());
    // One more than the table, because EMF index 0 is never a slot (index = slot + 1).
    h.nHandles = std::uint32_t(conv.slots.size()) + 1;
    std::vector<TMetaStep>& st = pic->steps;
    st[0].a[0] = MM_ANISOTROPIC;
    st[2].a[0] = fw;
    st[2].a[1] = fh;
    st[3].a[0] = org.x;
    st[3].a[1] = org.y;
    // A zero extent becomes 1, so the window mapping never has a zero extent.
    st[4].a[0] = ext.x ? ext.x : 1;
    st[4].a[1] = ext.y ? ext.y : 1;
    // The caller owns the picture through the returned handle.
    return pic.release();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
