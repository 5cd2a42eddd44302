// Rich text: a source text with caret markup (^ superscript, _ subscript, ~ fixed
// space, ! escapes) cut into runs of one typographic mode, measured with the fonts
// of a device context, broken into lines, aligned, placed in a rectangle and drawn
// transparently in one colour. Units are pixels of the device context handed in.
#pragma once
#include "platform/wintypes.h"

#include <cstdint>

class TDC;

// Run modes.
enum : uint32_t { EDC_TmNORMAL = 0, EDC_TmSUBSCRIPT = 1, EDC_TmSUPERSCRIPT = 2 };

// Style bits (combined with the run mode when a run's font is chosen).
enum : uint32_t {
  EDC_TsBOLD = 4,
  EDC_TsITALIC = 8,
  EDC_TsUNDERLINE = 16,
  EDC_TsLEFT = 32,
  EDC_TsRIGHT = 64,
  EDC_TsCENTER = 128,
};

// Wrap modes of Format and Layout; any other value breaks at newlines only.
enum : int { EDC_TwONELINE = 1, EDC_TwWORDS = 3 };

// Placement codes, shared by the text, the picture and the logo.
enum : int { EDC_AlLEFT = 1, EDC_AlRIGHT = 2, EDC_AlTOP = 3, EDC_AlBOTTOM = 4, EDC_AlCENTER = 5 };

// One run of text in one mode.
struct TEdcTextFrag {
  TEdcTextFrag() = default;
  TEdcTextFrag(const TEdcTextFrag&) = delete;
  TEdcTextFrag& operator=(const TEdcTextFrag&) = delete;
  ~TEdcTextFrag();

  int32_t x = 0, y = 0;  // relative to the text's origin; y is the top of the line
  int32_t width = 0;
  uint32_t mode = EDC_TmNORMAL;
  // While parsing: the start of the run in the source text (never written through).
  // Once completed: the run's own copy.
  char* text = nullptr;
  TEdcTextFrag* next = nullptr;
  bool completed = false;
};

class TEdcText {
 public:
  TEdcText();
  TEdcText(const TEdcText&) = delete;
  TEdcText& operator=(const TEdcText&) = delete;
  ~TEdcText();

  // Each of these drops the runs and raises the document's update level to
  // layout; the text and the face are kept as pointers, not copied.
  void SetText(const char* source);
  void SetFont(const char* name, int size, uint8_t charset);  // size < 1 becomes 1
  void SetStyle(uint32_t bits);
  void SetColor(COLORREF color);  // repaint only; the runs stay

  // Normalises rect, formats for its width, places the text in it and returns the
  // placed rectangle through it.
  void Layout(TDC& dc, TRect& rect, int mode, int hAlign, int vAlign);
  // Parses, wraps and aligns the source text; on an exception no runs remain and
  // the exception stays pending.
  void Format(TDC& dc, int mode, int width);
  void Place(const TRect& rect, int hAlign, int vAlign);
  void GetRect(TRect& rect) const;
  void Draw(TDC& dc) const;
  void Clear();

  // The steps of Format.
  void ParseMarkup(const char* s);
  void Wrap(TDC& dc, int mode, int width);
  void AlignLines();
  // Selects the font of a run of the mode for the given line height.
  void SelectFont(TDC& dc, uint32_t mode, int lineHeight) const;
  // Cell height of the text's font at its character height, on the screen.
  int LineHeight() const;
  static void FixSpaces(TEdcTextFrag* frag);

  TEdcTextFrag* frags = nullptr;
  const char* text = nullptr;
  const char* face = nullptr;
  int32_t size = 0;
  uint8_t charset = 1;
  uint32_t style = 0;
  COLORREF colour;
  int32_t x = 0, y = 0;
  int32_t width = 0, height = 0;

 private:
  bool CompleteFrag(TEdcTextFrag* frag, const char* end);
  TEdcTextFrag* StartFrag(TEdcTextFrag* current, const char* at, uint32_t mode);
  TEdcTextFrag* SplitFrag(TEdcTextFrag* frag, int pos);
};
