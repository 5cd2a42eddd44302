// Drawing objects: pens, brushes, fonts and bitmaps. Pens, brushes and fonts are
// plain values; selecting one into a device context returns the one it replaces.
// A bitmap shares its pixels between copies (like a bitmap handle).
#pragma once
#include "platform/wintypes.h"

#include <memory>
#include <string>

class TDC;
struct TRasterImage;

class TPen {
 public:
  TPen() = default;  // black, solid, 1 pixel
  TPen(COLORREF color, int width = 1, int style = PS_SOLID) : color_(color), width_(width), style_(style) {}
  static TPen Stock(int id);  // WHITE_PEN, BLACK_PEN, NULL_PEN
  COLORREF Color() const { return color_; }
  int Width() const { return width_ < 1 ? 1 : width_; }
  int Style() const { return style_; }
  bool IsNull() const { return style_ == PS_NULL; }
  bool operator==(const TPen&) const = default;

 private:
  COLORREF color_ = RGB(0, 0, 0);
  int width_ = 1;
  int style_ = PS_SOLID;
};

// A bitmap: a colour picture in the screen's format, or a monochrome one (whose
// 1 bits take the background colour and 0 bits the text colour where drawn).
class TBitmap {
 public:
  TBitmap() = default;  // no bitmap
  TBitmap(int width, int height);  // compatible with the screen, black
  TBitmap(const TDC& dc, int width, int height);  // compatible with that device
  // Bits as CreateBitmap takes them: rows from the top, each padded to 2 bytes;
  // 1 bit per pixel (most significant first) or 24/32 bits (blue, green, red[, x]).
  TBitmap(int width, int height, int planes, int bitsPerPixel, const void* bits);
  explicit TBitmap(unsigned resourceId);  // from the program's resources; invalid when missing

  bool IsValid() const { return image_ != nullptr; }
  int Width() const;
  int Height() const;
  bool IsMonochrome() const;
  COLORREF GetPixel(int x, int y) const;  // CLR_INVALID outside
  // The pixels per inch a context on the bitmap reports (96 unless set).
  void SetResolution(int dpiX, int dpiY);
  bool operator==(const TBitmap& o) const { return image_ == o.image_; }

  const std::shared_ptr<TRasterImage>& Image() const { return image_; }  // layer use
  explicit TBitmap(std::shared_ptr<TRasterImage> image) : image_(std::move(image)) {}

 private:
  std::shared_ptr<TRasterImage> image_;
};

constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

class TBrush {
 public:
  enum Kind { Solid, Hatched, Pattern, Hollow };
  TBrush() = default;  // white, solid
  explicit TBrush(COLORREF color) : color_(color) {}
  TBrush(COLORREF color, int hatchStyle) : kind_(Hatched), color_(color), hatch_(hatchStyle) {}
  explicit TBrush(const TBitmap& pattern) : kind_(Pattern), pattern_(pattern) {}
  static TBrush Stock(int id);  // WHITE_BRUSH ... BLACK_BRUSH, NULL_BRUSH
  Kind GetKind() const { return kind_; }
  COLORREF Color() const { return color_; }
  int Hatch() const { return hatch_; }
  const TBitmap& PatternBitmap() const { return pattern_; }
  bool IsNull() const { return kind_ == Hollow; }
  bool operator==(const TBrush&) const = default;

 private:
  Kind kind_ = Solid;
  COLORREF color_ = RGB(255, 255, 255);
  int hatch_ = 0;
  TBitmap pattern_;
};

// A font as GDI describes it. height < 0: the character (em) height in pixels;
// height > 0: the cell height (ascent + descent); 0: the default size.
class TFont {
 public:
  TFont() = default;  // the default face at the default size
  TFont(const char* face, int height, int weight = FW_NORMAL, bool italic = false, bool underline = false,
        int charset = DEFAULT_CHARSET, bool strikeout = false);
  const std::string& Face() const { return face_; }
  int Height() const { return height_; }
  int Weight() const { return weight_; }
  bool Italic() const { return italic_; }
  bool Underline() const { return underline_; }
  bool StrikeOut() const { return strikeout_; }
  int CharSet() const { return charset_; }
  bool operator==(const TFont&) const = default;

 private:
  std::string face_;  // Windows-1252, at most 31 characters
  int height_ = 0;
  int weight_ = FW_NORMAL;
  bool italic_ = false;
  bool underline_ = false;
  bool strikeout_ = false;
  int charset_ = DEFAULT_CHARSET;
};

// The face the layer uses for a requested one ("Arial" -> "Liberation Sans", ...).
std::string MapFontFace(const std::string& face);
// The family the font system actually resolved for the font.
std::string ResolvedFontFamily(const TFont& font);
