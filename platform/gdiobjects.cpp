/*
 * Turns the layer's GDI-style values into Qt pixel data and fonts. ResolveColor maps COLORREFs,
 * including system-colour references, to plain RGB. The TBitmap constructors all fill a shared
 * raster through MakeRasterImage, which starts each picture as opaque black. A TFont's GDI height
 * and weight reach ToQFont, which takes the face from MapFontFace and works out the em size with a
 * cached cell-to-em ratio per family.
 */
#include "platform/gdiobjects.h"
#include "platform/raster.h"
#include "platform/resource.h"
#include "platform/textcodec.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>

COLORREF GetSysColor(int index) {
  switch (index) {
    case COLOR_SCROLLBAR: return RGB(200, 200, 200);
    case COLOR_BACKGROUND: return RGB(0, 0, 0);
    case COLOR_ACTIVECAPTION: return RGB(153, 180, 209);
    case COLOR_MENU: return RGB(240, 240, 240);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case COLOR_APPWORKSPACE: return RGB(171, 171, 171);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW: return RGB(105, 105, 105);
    case COLOR_3DLIGHT: return RGB(227, 227, 227);
    default: return RGB(0, 0, 0);  // window, menu and button texts
  }
}

// CLR_NONE resolves to black. A value with the top bit set is a system-colour reference, and its
// low byte is the index passed to GetSysColor. Any other value keeps only its low three bytes.
COLORREF ResolveColor(COLORREF c) {
  if (c == CLR_NONE) return RGB(0, 0, 0);
  if (c & 0x80000000u) return GetSysColor(int(c & 0xFF));
  return c & 0x00FFFFFFu;
}

// The intersection. When the overlap is empty, the default TRect is returned instead of an
// inverted rectangle.
TRect TRect::operator&(const TRect& o) const {
  TRect r(std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom));
  return r.IsEmpty() ? TRect() : r;
}

// The bounding box of both rectangles. An empty operand is ignored, so it cannot stretch the
// result out to its own coordinates.
TRect TRect::operator|(const TRect& o) const {
  if (IsEmpty()) return o;
  if (o.IsEmpty()) return *this;
  return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
}

// An unknown id gives a black solid pen.
TPen TPen::Stock(int id) {
  switch (id) {
    case WHITE_PEN: return TPen(RGB(255, 255, 255));
    case NULL_PEN: return TPen(RGB(0, 0, 0), 1, PS_NULL);
    default: return TPen(RGB(0, 0, 0));
  }
}

// An unknown id gives a white brush. NULL_BRUSH is a default brush switched to Hollow, so IsNull
// reports it.
TBrush TBrush::Stock(int id) {
  switch (id) {
    case LTGRAY_BRUSH: return TBrush(RGB(192, 192, 192));
    case GRAY_BRUSH: return TBrush(RGB(128, 128, 128));
    case DKGRAY_BRUSH: return TBrush(RGB(64, 64, 64));
    case BLACK_BRUSH: return TBrush(RGB(0, 0, 0));
    case NULL_BRUSH: { TBrush b; b.kind_ = Hollow; return b; }
    default: return TBrush(RGB(255, 255, 255));
  }
}

std::shared_ptr<TRasterImage> MakeRasterImage(int width, int height, bool mono) {
  auto r = std::make_shared<TRasterImage>();
  // Negative sizes become zero. The fill makes every pixel opaque black before any bits are copied
  // in.
  r->image = QImage(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  r->image.fill(0xFF000000u);
  r->mono = mono;
  return r;
}

TBitmap::TBitmap(int width, int height) : image_(MakeRasterImage(width, height)) {}

TBitmap::TBitmap(int width, int height, int planes, int bpp, const void* bits) {
  bool mono = planes * bpp == 1;
  image_ = MakeRasterImage(width, height, mono);
  if (!bits || width <= 0 || height <= 0) return;
  const unsigned char* b = static_cast<const unsigned char*>(bits);
  int bitsPerRow = width * planes * bpp;
  // Rows are padded to whole 16-bit words. For example, 10 one-bit pixels take (10+15)/16*2 = 2
  // bytes, and 3 pixels at 24 bits need 72 bits, giving (87/16)*2 = 10 bytes.
  int stride = ((bitsPerRow + 15) / 16) * 2;
  QImage& img = image_->image;
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = b + std::size_t(y) * std::size_t(stride);
    QRgb* out = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < width; ++x) {
      if (mono) {
        // The most significant bit comes first: pixel 10 reads row[1] & 0x20.
        bool set = row[x / 8] & (0x80 >> (x % 8));
        out[x] = set ? 0xFFFFFFFFu : 0xFF000000u;
      } else if (bpp == 24) {
        const unsigned char* p = row + x * 3;
        out[x] = qRgb(p[2], p[1], p[0]);
      } else if (bpp == 32) {
        const unsigned char* p = row + x * 4;
        // The fourth byte of each 32-bit pixel is skipped. Depths other than 1, 24 and 32 leave
        // the pixels black.
        out[x] = qRgb(p[2], p[1], p[0]);
      }
    }
  }
}

TBitmap::TBitmap(unsigned resourceId) {
  const ResImage* res = LoadBitmapResource(resourceId);
  // A missing resource leaves image_ null, so the bitmap reports itself invalid.
  if (!res) return;
  image_ = MakeRasterImage(res->width, res->height);
  for (int y = 0; y < res->height; ++y) {
    QRgb* out = reinterpret_cast<QRgb*>(image_->image.scanLine(y));
    // Alpha is forced opaque on every pixel taken from the resource.
    for (int x = 0; x < res->width; ++x) out[x] = 0xFF000000u | res->Pixel(x, y);
  }
}

int TBitmap::Width() const { return image_ ? image_->image.width() : 0; }
int TBitmap::Height() const { return image_ ? image_->image.height() : 0; }
bool TBitmap::IsMonochrome() const { return image_ && image_->mono; }

COLORREF TBitmap::GetPixel(int x, int y) const {
  if (!image_ || !image_->image.rect().contains(x, y)) return CLR_INVALID;
  return ColorOf(image_->image.pixel(x, y));
}

void TBitmap::SetResolution(int dpiX, int dpiY) {
  if (!image_) return;
  image_->dpiX = dpiX;
  image_->dpiY = dpiY;
}

// A null face gives an empty string. A longer face is cut to its first 31 bytes.
TFont::TFont(const char* face, int height, int weight, bool italic, bool underline, int charset, bool strikeout)
    : face_(face ? std::string(face).substr(0, 31) : std::string()), height_(height), weight_(weight),
      italic_(italic), underline_(underline), strikeout_(strikeout), charset_(charset) {}

std::string MapFontFace(const std::string& face) {
  static const std::pair<const char*, const char*> kMap[] = {
    {"", "Liberation Sans"}, {"arial", "Liberation Sans"}, {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"}, {"microsoft sans serif", "Liberation Sans"},
    {"ms shell dlg", "Liberation Sans"}, {"system", "Liberation Sans"},
    {"times new roman", "Liberation Serif"}, {"times", "Liberation Serif"}, {"ms serif", "Liberation Serif"},
    {"courier new", "Liberation Mono"}, {"courier", "Liberation Mono"},
  };
  std::string key;
  // Matching ignores ASCII case. An empty face maps to the sans family, and an unknown face is
  // returned unchanged, with its case kept.
  for (char c : face) key.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  for (const auto& [from, to] : kMap)
    if (key == from) return to;
  return face;
}

namespace {
// Ascent + descent of a family at an em height of 100 pixels, for cell heights.
double CellPerEm(const QFont& font) {
  static std::map<std::pair<QString, int>, double> cache;
  // The key combines weight and italic, since either can change the metrics of a family.
  auto key = std::make_pair(font.family(), int(font.weight()) * 2 + (font.italic() ? 1 : 0));
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  QFont probe(font);
  probe.setPixelSize(100);
  QFontMetricsF m(probe);
  double ratio = (m.ascent() + m.descent()) / 100.0;
  // A font reporting no metrics counts as 1.0, so that ToQFont never divides by zero.
  if (ratio <= 0) ratio = 1.0;
  cache.emplace(key, ratio);
  return ratio;
}
}  // namespace

QFont ToQFont(const TFont& font) {
  EnsureGuiApp();
  QFont q(FromAnsi(MapFontFace(font.Face()).c_str()));
  q.setStyleStrategy(QFont::PreferMatch);
  // A weight of 0 or less means normal (400). Other weights are clamped to 100–900.
  q.setWeight(QFont::Weight(font.Weight() <= 0 ? 400 : std::clamp(font.Weight(), 100, 900)));
  q.setItalic(font.Italic());
  q.setUnderline(font.Underline());
  q.setStrikeOut(font.StrikeOut());
  int em;
  // A negative height is the em size itself. A positive one is a cell height divided by the
  // family's ratio: with a ratio of 1.15, a height of 23 gives em 20. Zero gives 13 pixels.
  if (font.Height() < 0) em = -font.Height();
  else if (font.Height() > 0) em = int(std::lround(font.Height() / CellPerEm(q)));
  else em = 13;
  q.setPixelSize(std::max(em, 1));
  return q;
}

std::string ResolvedFontFamily(const TFont& font) {
  // Empty when no GUI application can be had.
  if (!EnsureGuiApp()) return std::string();
  return ToAnsi(QFontInfo(ToQFont(font)).family());
}
