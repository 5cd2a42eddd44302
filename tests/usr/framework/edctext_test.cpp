/*
 * Tests TEdcText, which parses a markup string into a linked list of runs (`frags`), each carrying
 * a mode, text, position and width, then formats them into lines, places the result in a rectangle
 * and draws it. The fixture draws into a white memory bitmap with a monospaced font, so expected
 * widths are whole multiples of one character width `cw`. `Runs` and `Lines` turn the run list
 * back into comparable values by dividing each run's y by the line height. Each test sets font,
 * style and text, then calls `Format` with a device context before `Place` or `Draw`. Allocation
 * failures are injected through `CdeInjectFailure`, and `CdeXs` is read to see whether an
 * exception is pending.
 */
#include "usr/framework/edctext.h"

#include "lib/exception.h"
#include "platform/dc.h"
#include "platform/gdiobjects.h"
#include "platform/testdriver.h"
#include "usr/framework/edcapp.h"
#include "usr/framework/edcdocument.h"
#include "tests/support/probedoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A memory context on a white colour bitmap.
struct Device {
  // The bitmap is selected before filling, so the white fill lands on it; later tests read its
  // pixels to find ink.
  explicit Device(int w = 400, int h = 200) : bitmap(w, h) {
    dc.SelectObject(bitmap);
    dc.FillRect(TRect(0, 0, w, h), TBrush(RGB(255, 255, 255)));
  }
  TBitmap bitmap;
  TMemoryDC dc;
};

// Snapshot of one run. The defaulted `==` lets `EXPECT_EQ` compare whole vectors, and the
// `operator<<` below prints them on failure.
struct Piece {
  uint32_t mode;
  std::string text;
  int line;
  bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Piece& r) {
  return os << "{" << r.mode << ", \"" << r.text << "\", " << r.line << "}";
}

std::vector<Piece> Runs(const TEdcText& t, int lineHeight) {
  std::vector<Piece> out;
  for (const TEdcTextFrag* f = t.frags; f; f = f->next) out.push_back({f->mode, f->text, f->y / lineHeight});
  return out;
}

// The text of each line, runs joined.
std::vector<std::string> Lines(const TEdcText& t, int lineHeight) {
  std::vector<std::string> out;
  for (const TEdcTextFrag* f = t.frags; f; f = f->next) {
    std::size_t line = std::size_t(f->y / lineHeight);
    if (out.size() <= line) out.resize(line + 1);
    out[line] += f->text;
  }
  return out;
}

class RichText : public ::testing::Test {
 protected:
  // Exception state and failure injection are cleared before and after each test, so a pending
  // exception or an armed failure cannot leak into the next test.
  void SetUp() override {
    Doc();
    CdeXs = CdeXSTATE{};
    CdeInjectFailure(XNULL, 0);
  }
  void TearDown() override {
    CdeXs = CdeXSTATE{};
    CdeInjectFailure(XNULL, 0);
  }
  // A monospaced text, so that every advance is the same.
  void Mono(TEdcText& t, const char* source, uint32_t style = 0) {
    t.SetFont("Courier New", 20, 1);
    t.SetStyle(style);
    t.SetText(source);
    // Selecting the normal-mode font before measuring "m" makes `cw` the advance that every
    // expected column count is multiplied by.
    t.SelectFont(device.dc, EDC_TmNORMAL, t.LineHeight());
    cw = device.dc.GetTextExtent("m", 1).cx;
  }
  Device device;
  int cw = 0;
};

// Markup seen in the cases: `^` toggles superscript (mode 2), `_` toggles subscript (mode 1), `!`
// takes the next character literally, `~` is a fixed space, and `\n` starts a new line. Runs of
// blanks, including the no-break space, collapse to one space and are trimmed at line ends.
TEST_F(RichText, MarkupMakesRunsOfOneMode) {
  struct Case {
    const char* source;
    std::vector<Piece> runs;
  } cases[] = {
    {"m^2^", {{0, "m", 0}, {2, "2", 0}}},
    {"H_2_O", {{0, "H", 0}, {1, "2", 0}, {0, "O", 0}}},
    {"a^b_c", {{0, "a", 0}, {2, "b", 0}, {1, "c", 0}}},
    {"m^2", {{0, "m", 0}, {2, "2", 0}}},  // unclosed: superscript to the end
    {"x^", {{0, "x", 0}}},
    {"^_a", {{1, "a", 0}}},              // empty runs are reused
    {"a ^2^ b", {{0, "a ", 0}, {2, "2", 0}, {0, " b", 0}}},
    {"5!^3", {{0, "5^3", 0}}},
    {"x!_y", {{0, "x_y", 0}}},
    {"!!^", {{0, "!^", 0}}},
    {"a!b", {{0, "a!b", 0}}},
    {"a!~b", {{0, "a~b", 0}}},
    {"a~b", {{0, "a b", 0}}},
    {"~a~", {{0, " a ", 0}}},            // fixed spaces are not trimmed
    {"  Text  ", {{0, "Text", 0}}},
    {"a  \t b", {{0, "a b", 0}}},
    {"a \n b", {{0, "a", 0}, {0, "b", 1}}},
    {"a\n\nb", {{0, "a", 0}, {0, "b", 2}}},
    {"\nabc", {{0, "abc", 1}}},
    {"  \n  x", {{0, "x", 1}}},
    {"a\n", {{0, "a", 0}, {0, "", 1}}},
    {"a\xA0" "b", {{0, "a b", 0}}},  // the no-break space is white space
    {"\xA0" "a \xA0 b\xA0", {{0, "a b", 0}}},
    {"", {}},
    {"   ", {}},
    {"^^__", {}},
  };
  for (const Case& c : cases) {
    TEdcText t;
    Mono(t, c.source);
    t.Format(device.dc, 0, 0);
    const int lh = t.LineHeight();
    EXPECT_EQ(Runs(t, lh), c.runs) << c.source;
    int lines = c.runs.empty() ? 0 : c.runs.back().line + 1;
    EXPECT_EQ(t.height, lines * lh) << c.source;
    if (c.runs.empty()) {
      EXPECT_EQ(t.width, 0) << c.source;
    }
  }
}

// Mode 3 wraps at blanks to fit the width, splitting a word only when it alone is too wide. Mode 0
// breaks only at newlines, and mode 1 joins everything into one line.
TEST_F(RichText, WordsBreakAtBlanksToFitTheWidth) {
  struct Case {
    const char* source;
    int columns;  // the width in characters
    int mode;
    std::vector<std::string> lines;
  } cases[] = {
    {"aa bb cc", 8, 3, {"aa bb cc"}},
    {"aa bb cc", 7, 3, {"aa bb", "cc"}},
    {"aa bb cc", 4, 3, {"aa", "bb", "cc"}},
    {"aa~bb cc", 6, 3, {"aa bb", "cc"}},
    {"aa~bb cc", 4, 3, {"aa b", "b cc"}},  // never at a fixed space
    {"abcdef", 3, 3, {"abc", "def"}},      // a word wider than the line
    {"abc", 0, 3, {"a", "b", "c"}},        // at least one character a line
    {"a b", 0, 3, {"a", "b"}},
    {"ab cdefgh", 4, 3, {"ab", "cdef", "gh"}},
    {"aa bb\ncc", 20, 3, {"aa bb", "cc"}},
    {"aa bb\ncc", 3, 0, {"aa bb", "cc"}},   // other modes: newlines only
    {"aa bb\ncc", 3, 1, {"aa bb cc"}},      // one line
    {"aa\n\nbb", 3, 1, {"aa  bb"}},  // each newline a blank
  };
  for (const Case& c : cases) {
    TEdcText t;
    Mono(t, c.source);
    t.Format(device.dc, c.mode, c.columns * cw);
    const int lh = t.LineHeight();
    EXPECT_EQ(Lines(t, lh), c.lines) << c.source << " in " << c.columns;
    // With a monospaced font, the widest expected line in characters times `cw` is the text width:
    // {"aa bb", "cc"} gives `5 * cw`.
    std::size_t widest = 0;
    for (const std::string& l : c.lines) widest = std::max(widest, l.size());
    EXPECT_EQ(t.width, int(widest) * cw) << c.source;
    EXPECT_EQ(t.height, int(c.lines.size()) * lh) << c.source;
  }
}

TEST_F(RichText, BreakingBackIntoAnEarlierRunKeepsItsFixedSpacesAndEscapes) {
  TEdcText t;
  Mono(t, "xx a!~b~c^2^");
  // The superscript does not fit; the line breaks at the blank of the first run,
  // whose rest is measured again on the next line.
  t.Format(device.dc, 3, 8 * cw);
  const int lh = t.LineHeight();
  EXPECT_EQ(Runs(t, lh), (std::vector<Piece>{{0, "xx", 0}, {0, "a~b c", 1}, {2, "2", 1}}));
  EXPECT_EQ(t.frags->next->width, 5 * cw);
  EXPECT_EQ(t.frags->next->next->x, 5 * cw);
}

// Each run's x is the sum of the widths before it on the line.
TEST_F(RichText, RunsOfALineAreLaidEndToEnd) {
  TEdcText t;
  Mono(t, "ab^cd^ef");
  t.Format(device.dc, 3, 100 * cw);
  const TEdcTextFrag* a = t.frags;
  const TEdcTextFrag* b = a->next;
  const TEdcTextFrag* c = b->next;
  EXPECT_EQ(a->x, 0);
  EXPECT_EQ(b->x, a->width);
  EXPECT_EQ(c->x, a->width + b->width);
  EXPECT_EQ(t.width, a->width + b->width + c->width);
  EXPECT_LT(b->width, 2 * cw);  // the smaller superscript font
  EXPECT_GT(b->width, 0);
}

// The second line "a" is 1 character in a 4-character block. Right alignment puts it at `3 * cw`
// (6 halves) and centring at `1.5 * cw` (3 halves). The cases show LEFT winning over RIGHT, and
// RIGHT over CENTER.
TEST_F(RichText, LinesAlignLeftRightOrCentre) {
  struct Case {
    uint32_t style;
    int second;  // x of the second line, in half characters
  } cases[] = {
    {0, 0}, {EDC_TsLEFT, 0}, {EDC_TsRIGHT, 6}, {EDC_TsCENTER, 3},
    {EDC_TsLEFT | EDC_TsRIGHT, 0}, {EDC_TsRIGHT | EDC_TsCENTER, 6},
  };
  for (const Case& c : cases) {
    TEdcText t;
    Mono(t, "aaaa\na", c.style);
    t.Format(device.dc, 3, 100 * cw);
    ASSERT_NE(t.frags->next, nullptr);
    EXPECT_EQ(t.frags->x, 0) << c.style;
    // The division truncates: with `cw = 11`, centring gives `33 / 2 = 16`.
    EXPECT_EQ(t.frags->next->x, c.second * cw / 2) << c.style;  // halves truncated
    EXPECT_EQ(t.width, 4 * cw);
  }
}

// Shown codes: h 1 is left, 2 is right, 5 is centre; v 3 is top, 4 is bottom, 5 is centre; unknown
// codes act as left/top. For 20×10 text in a 101×51 rectangle, centring gives x `(101-20)/2 = 40`
// and y `(51-10)/2 = 20`. Right/bottom gives `101-20 = 81` and `51-10 = 41`.
TEST_F(RichText, PlacedByAlignmentCodes) {
  struct Case {
    TRect rect;
    int h, v;
    int x, y;
  } cases[] = {
    {{0, 0, 101, 51}, 5, 5, 40, 25 - 5},
    {{0, 0, 101, 51}, 1, 3, 0, 0},
    {{0, 0, 101, 51}, 2, 4, 81, 41},
    {{101, 51, 0, 0}, 2, 4, 81, 41},  // corners in any order
    {{101, 51, 0, 0}, 9, 9, 0, 0},    // unknown codes: left, top
    {{-11, 0, 0, 0}, 5, 5, -5 - 10, 0 - 5},
  };
  // For the last case the rectangle spans -11..0 horizontally: `-11 + (11-20)/2 = -11 - 4 = -15`,
  // since the division truncates toward zero.
  for (const Case& c : cases) {
    TEdcText t;
    t.width = 20;
    t.height = 10;
    t.Place(c.rect, c.h, c.v);
    EXPECT_EQ(t.x, c.x) << c.h;
    EXPECT_EQ(t.y, c.y) << c.v;
    TRect r;
    t.GetRect(r);
    EXPECT_EQ(r, TRect(c.x, c.y, c.x + 20, c.y + 10));
  }
}

TEST_F(RichText, LayoutFormatsForTheRectangleAndReturnsThePlacedOne) {
  TEdcText t;
  Mono(t, "aa bb");
  TRect r(10 + 4 * cw, 100, 10, 0);  // reversed corners
  t.Layout(device.dc, r, 3, 2, 4);
  const int lh = t.LineHeight();
  EXPECT_EQ(Lines(t, lh), (std::vector<std::string>{"aa", "bb"}));
  EXPECT_EQ(r, TRect(10 + 2 * cw, 100 - 2 * lh, 10 + 4 * cw, 100));
}

// Bold, italic and face apply to every mode, but underline applies only to normal runs. Smaller
// fonts: a line height of 31 gives 18, 30 gives 18, and a line height of 1 still gives 1.
TEST_F(RichText, FontsOfTheRuns) {
  TEdcText t;
  t.SetFont("Arial", 12, 1);
  t.SetStyle(EDC_TsBOLD | EDC_TsITALIC | EDC_TsUNDERLINE);
  struct Case {
    uint32_t mode;
    int lineHeight;
    int height;
    bool underline;
  } cases[] = {
    {EDC_TmNORMAL, 31, 31, true},
    {EDC_TmSUPERSCRIPT, 31, 18, false},
    {EDC_TmSUBSCRIPT, 30, 18, false},
    {EDC_TmSUBSCRIPT, 1, 1, false},
  };
  for (const Case& c : cases) {
    t.SelectFont(device.dc, c.mode, c.lineHeight);
    const TFont& f = device.dc.GetFont();
    EXPECT_EQ(f.Height(), c.height) << c.mode;
    EXPECT_EQ(f.Underline(), c.underline) << c.mode;
    EXPECT_EQ(f.Weight(), FW_BOLD);
    EXPECT_TRUE(f.Italic());
    EXPECT_EQ(f.Face(), "Arial");
  }
  t.SetStyle(0);
  t.SelectFont(device.dc, EDC_TmNORMAL, 20);
  EXPECT_EQ(device.dc.GetFont().Weight(), FW_NORMAL);
  EXPECT_FALSE(device.dc.GetFont().Italic());
  EXPECT_FALSE(device.dc.GetFont().Underline());
  // The line is the font's cell at the character height.
  EXPECT_GE(t.LineHeight(), 12);
  t.SetFont("Arial", 24, 1);
  EXPECT_GE(t.LineHeight(), 24);
}

// A new text starts with size 0 and charset 1. `SetFont` raises size 0 to 1 and stores the charset
// as given.
TEST_F(RichText, SetFontMakesTheSizeAtLeastOne) {
  TEdcText t;
  EXPECT_EQ(t.size, 0);
  EXPECT_EQ(t.charset, 1);
  t.SetFont("Arial", 0, 0);
  EXPECT_EQ(t.size, 1);
  EXPECT_EQ(t.charset, 0);
  EXPECT_STREQ(t.face, "Arial");
}

// Text, font and style setters discard the formatted runs and height and request `EDC_LAYOUT`.
// Colour keeps the layout and requests only `EDC_PAINT`.
TEST_F(RichText, SettersDropTheRunsAndRaiseTheUpdateLevel) {
  struct Case {
    const char* name;
    void (*set)(TEdcText&);
    int level;
    bool keepsRuns;
  } cases[] = {
    {"text", [](TEdcText& t) { t.SetText("b"); }, EDC_LAYOUT, false},
    {"font", [](TEdcText& t) { t.SetFont("Arial", 9, 1); }, EDC_LAYOUT, false},
    {"style", [](TEdcText& t) { t.SetStyle(EDC_TsBOLD); }, EDC_LAYOUT, false},
    {"colour", [](TEdcText& t) { t.SetColor(RGB(1, 2, 3)); }, EDC_PAINT, true},
  };
  for (const Case& c : cases) {
    TEdcText t;
    Mono(t, "a b");
    t.Format(device.dc, 3, 100);
    ASSERT_NE(t.frags, nullptr);
    // Resetting just before the setter makes the observed level come from that setter alone.
    Doc().Reset();
    c.set(t);
    EXPECT_EQ(Doc().Level(), c.level) << c.name;
    EXPECT_EQ(t.frags != nullptr, c.keepsRuns) << c.name;
    EXPECT_EQ(t.height != 0, c.keepsRuns) << c.name;
  }
  Doc().Reset();
}

// A XALLOC failure is armed at steps 1, 2, 3, … until one `Format` completes with nothing pending.
// Every failed attempt must leave no runs, a zero extent, and XALLOC pending.
TEST_F(RichText, AFailureOnTheWayLeavesNoRunsAndStaysPending) {
  int failures = 0;
  for (int step = 1;; ++step) {
    TEdcText t;
    Mono(t, "aa^2^ bb_x_ cc\ndd ee");
    CdeInjectFailure(XALLOC, step);
    t.Format(device.dc, 3, 3 * cw);
    CdeInjectFailure(XNULL, 0);
    if (CdeXs.pending == XNULL) {
      EXPECT_NE(t.frags, nullptr);
      break;
    }
    ++failures;
    EXPECT_EQ(CdeXs.pending, XALLOC) << step;
    EXPECT_EQ(t.frags, nullptr) << step;
    EXPECT_EQ(t.width, 0) << step;
    EXPECT_EQ(t.height, 0) << step;
    // Clearing the pending state is needed because `Format` does nothing while an exception is
    // pending (see the next test).
    CdeXs = CdeXSTATE{};
  }
  // More than 8 failing steps are expected for this input.
  EXPECT_GT(failures, 8);  // every run completed and every split is guarded
}

TEST_F(RichText, NothingHappensWhileAnExceptionIsPending) {
  TEdcText t;
  Mono(t, "aa");
  CdeXs.pending = XFOPEN;
  t.Format(device.dc, 3, 100);
  EXPECT_EQ(t.frags, nullptr);
  CdeXs = CdeXSTATE{};
}

// Whether any pixel of the box differs from white.
bool Ink(const TBitmap& b, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (b.GetPixel(x, y) != RGB(255, 255, 255)) return true;
  return false;
}

TEST_F(RichText, DrawsTransparentlyWithSubscriptsAtTheBottomAndSuperscriptsAtTheTop) {
  TEdcText t;
  t.SetFont("Arial", 40, 1);
  t.SetText("m^2^H_2_");
  t.SetColor(RGB(200, 0, 0));
  t.Format(device.dc, 3, 400);
  // Left/top placement puts the text's origin at (20, 30).
  t.Place(TRect(20, 30, 400, 200), 1, 3);
  const int lh = t.LineHeight();
  // `small` is 6/10 of the line height, the same ratio the subscript and superscript font heights
  // follow in FontsOfTheRuns.
  const int small = lh * 6 / 10;
  const TEdcTextFrag* m = t.frags;
  const TEdcTextFrag* sup = m->next;
  const TEdcTextFrag* h = sup->next;
  const TEdcTextFrag* sub = h->next;
  ASSERT_NE(sub, nullptr);
  // An opaque blue background is set before drawing, so any blue pixel would reveal a background
  // box; `Draw` must also put the opaque mode back.
  device.dc.SetBkMode(OPAQUE);
  device.dc.SetBkColor(RGB(0, 0, 255));
  t.Draw(device.dc);
  EXPECT_EQ(device.dc.GetBkMode(), OPAQUE);  // restored
  const TBitmap& b = device.bitmap;
  // Nothing outside the text's rectangle; no background boxes inside it.
  EXPECT_FALSE(Ink(b, 0, 0, 400, 30));
  EXPECT_FALSE(Ink(b, 0, 0, 19, 200));
  EXPECT_FALSE(Ink(b, 0, 30 + lh + 1, 400, 200));
  bool red = false, blue = false;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) {
      COLORREF c = b.GetPixel(x, y);
      if (GetRValue(c) > 150 && GetGValue(c) < 60 && GetBValue(c) < 60) red = true;
      if (c == RGB(0, 0, 255)) blue = true;
    }
  EXPECT_TRUE(red);
  EXPECT_FALSE(blue);
  // Each run inks its own column; the superscript in the upper part of the line,
  // the subscript in the lower part.
  const int top = 30;
  for (const TEdcTextFrag* f : {m, sup, h, sub}) EXPECT_TRUE(Ink(b, 20 + f->x, top, 20 + f->x + f->width, top + lh));
  // The superscript inks the top `small` rows of its column and nothing more than one row below
  // them. The subscript is the mirror case at the bottom of the line.
  EXPECT_TRUE(Ink(b, 20 + sup->x, top, 20 + sup->x + sup->width, top + small));
  EXPECT_FALSE(Ink(b, 20 + sup->x, top + small + 1, 20 + sup->x + sup->width, top + lh));
  EXPECT_TRUE(Ink(b, 20 + sub->x, top + lh - small, 20 + sub->x + sub->width, top + lh));
  EXPECT_FALSE(Ink(b, 20 + sub->x, top, 20 + sub->x + sub->width, top + lh - small - 1));
}

// Without `Format` there are no runs, so `Draw` leaves the bitmap white.
TEST_F(RichText, DrawsNothingUnformatted) {
  TEdcText t;
  t.SetFont("Arial", 40, 1);
  t.SetText("Text");
  t.Draw(device.dc);
  EXPECT_FALSE(Ink(device.bitmap, 0, 0, 400, 200));
}

// Each misuse must stop the process with the given assertion text, including `Format` with a
// negative width.
TEST(RichTextDeathTest, Misuse) {
  TestDriver::Stop();
  Doc();
  EXPECT_DEATH(TEdcText().SetFont(nullptr, 3, 1), "Assertion failed: name != NULL && size >= 0");
  EXPECT_DEATH(TEdcText().SetFont("Arial", -1, 1), "Assertion failed: name != NULL && size >= 0");
  EXPECT_DEATH(TEdcText().ParseMarkup(nullptr), "Assertion failed: s != NULL");
  EXPECT_DEATH(
      {
        TEdcText t;
        t.SetText("a");
        TScreenDC dc;
        t.Format(dc, 3, -1);
      },
      "Assertion failed: width >= 0");
}

}  // namespace
