/*
 * Turns a markup source into a linked list of runs, each in one mode, and lays them out in pixels.
 * ParseMarkup cuts the source at ^ and _ and collapses white space. Wrap measures each run with
 * the character widths of its font, splits runs at newlines and word breaks and gives each run its
 * x and y. AlignLines then sets each line's x from the style bits, and Place and Draw position and
 * output the whole; Format chains the three steps and Layout adds the placing. Each setter except
 * SetColor drops the runs, so Format must run again before anything is drawn; a run points into
 * the source until it is completed and owns its text afterwards.
 */
#include "usr/framework/edctext.h"

#include "lib/charstr.h"
#include "lib/exception.h"
#include "platform/dc.h"
#include "platform/gdiobjects.h"
#include "usr/framework/edcdevice.h"
#include "usr/framework/edcdocument.h"

#include <algorithm>
#include <cstring>

namespace {

// White space of the markup: blanks, tabs, line ends, the no-break space.
bool IsWhite(char c) { return (ChrClass(c) & CHR_SPACE) != 0; }

// Removes the leading blanks and fixed spaces of a line's first run (a newline
// stops this), then one newline.
void TrimLineStart(TEdcTextFrag* frag) {
  char* t = frag->text;
  std::size_t n = 0;
  while (t[n] == ' ' || t[n] == '~') ++n;
  if (t[n] == '\n') ++n;
  // The move includes the terminator; for "  ~\nab" n reaches 4 and the run becomes "ab".
  if (n > 0) std::memmove(t, t + n, std::strlen(t + n) + 1);
}

}  // namespace

// An uncompleted run still points into the source text, which it must not free.
TEdcTextFrag::~TEdcTextFrag() {
  if (completed) delete[] text;
}

TEdcText::TEdcText() : colour(GetSysColor(COLOR_WINDOWTEXT)) {}

TEdcText::~TEdcText() { Clear(); }

void TEdcText::SetText(const char* source) {
  text = source;
  // The old runs go at once, so nothing of the old text is drawn before the next Format.
  Clear();
  GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

void TEdcText::SetFont(const char* name, int size, uint8_t charset) {
  CDE_ASSERT(name != NULL && size >= 0);
  face = name;
  // The assertion lets a size of 0 through; it becomes 1.
  this->size = std::max(size, 1);
  this->charset = charset;
  Clear();
  GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

void TEdcText::SetStyle(uint32_t bits) {
  style = bits;
  Clear();
  GetAppDocument()->MarkObsolete(EDC_LAYOUT);
}

void TEdcText::SetColor(COLORREF color) {
  colour = color;
  // Only Draw reads the colour, so the runs and their layout stay valid.
  GetAppDocument()->MarkObsolete(EDC_PAINT);
}

void TEdcText::Clear() {
  while (frags) {
    TEdcTextFrag* f = frags;
    frags = f->next;
    delete f;
  }
  // The placed x and y are kept; only the runs and their measured size go.
  width = height = 0;
}

// ---- Parsing ---------------------------------------------------------------------

TEdcTextFrag* TEdcText::StartFrag(TEdcTextFrag* current, const char* at, uint32_t mode) {
  TEdcTextFrag* f = current;
  // A run that is still uncompleted is empty (as between "^_"), so it is reused with the new mode;
  // otherwise the new run goes right after current, or becomes the head when there is none.
  if (!f || f->completed) {
    f = new TEdcTextFrag;
    if (current) {
      f->next = current->next;
      current->next = f;
    } else {
      frags = f;
    }
  }
  f->text = const_cast<char*>(at);  // read only until the run is completed
  f->mode = mode;
  return f;
}

// Copies [start, end) into the run, dropping the '!' of "!^" and "!_" and keeping every newline. A
// white character other than a newline is skipped when white follows it; otherwise it is written
// as one blank, unless the copy so far ends in a newline. So "a \n  b" becomes "a\nb". Returns
// false and leaves the run uncompleted when it is already completed or empty.
bool TEdcText::CompleteFrag(TEdcTextFrag* frag, const char* end) {
  bool done = false;
  char* copy = nullptr;
  CDE_ENTER(done);
  CDE_TRY {
    const char* start = frag->text;
    if (!frag->completed && start < end) {
      copy = new char[std::size_t(end - start) + 1];
      std::size_t n = 0;
      for (const char* p = start; p < end; ++p) {
        char c = *p;
        if (c == '!' && (p[1] == '^' || p[1] == '_')) continue;
        if (c == '\n') {
          copy[n++] = c;
        } else if (IsWhite(c)) {
          if (IsWhite(p[1])) continue;
          if (n == 0 || copy[n - 1] != '\n') copy[n++] = ' ';
        } else {
          copy[n++] = c;
        }
      }
      copy[n] = 0;
      frag->text = copy;
      frag->completed = true;
      // Nulling copy once the run owns it keeps the treat block from freeing the run's text.
      copy = nullptr;
      done = true;
    }
  }
  CDE_POINT;
  CDE_TREAT { delete[] copy; }
  CDE_DONE;
  return done;
}

// Leading white space is skipped up to a newline, and trailing white space is trimmed back to one.
// Each unescaped ^ or _ ends the current run and starts one whose mode toggles: the same marker
// returns to normal, and the other one switches straight over. For "x^2^ y" the runs are "x"
// normal, "2" superscript and " y" normal.
void TEdcText::ParseMarkup(const char* s) {
  CDE_ASSERT(s != NULL);
  TEdcTextFrag* cur = nullptr;
  CDE_ENTER();
  CDE_TRY {
    const char* p = s;
    while (*p && *p != '\n' && IsWhite(*p)) ++p;
    Clear();
    cur = StartFrag(nullptr, p, EDC_TmNORMAL);
    const char* q = p;
    while (*q) {
      // An escaped marker does not toggle; CompleteFrag drops its '!' later.
      if (*q == '!' && (q[1] == '^' || q[1] == '_')) {
        q += 2;
      } else if (*q == '^' || *q == '_') {
        // An empty run, as for a leading "^", fails to complete and is reused by StartFrag.
        CompleteFrag(cur, q); CDE_CHECK;
        uint32_t mode;
        if (*q == '^') mode = cur->mode == EDC_TmSUPERSCRIPT ? EDC_TmNORMAL : EDC_TmSUPERSCRIPT;
        else mode = cur->mode == EDC_TmSUBSCRIPT ? EDC_TmNORMAL : EDC_TmSUBSCRIPT;
        ++q;
        cur = StartFrag(cur, q, mode);
      } else {
        ++q;
      }
    }
    const char* end = q;
    while (end > cur->text && end[-1] != '\n' && IsWhite(end[-1])) --end;
    CompleteFrag(cur, end); CDE_CHECK;
    if (!cur->completed) {  // an empty last run goes
      // A source that ends in a marker, or holds only white space, leaves an empty last run;
      // unlinking it may leave frags null.
      TEdcTextFrag** link = &frags;
      while (*link != cur) link = &(*link)->next;
      *link = cur->next;
      delete cur;
      cur = nullptr;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcText::FixSpaces(TEdcTextFrag* frag) {
  // An uncompleted run still points into the source, which is never written.
  if (!frag->completed) return;
  char* t = frag->text;
  std::size_t w = 0;
  for (std::size_t r = 0; t[r]; ++r) {
    // Writes "!~" as '~' and a lone '~' as a blank, in place, since w never passes r; "a~b!~c"
    // becomes "a b~c".
    if (t[r] == '!' && t[r + 1] == '~') t[w++] = t[++r];
    else t[w++] = t[r] == '~' ? ' ' : t[r];
  }
  t[w] = 0;
}

// ---- Measuring and line breaking ------------------------------------------------

TEdcTextFrag* TEdcText::SplitFrag(TEdcTextFrag* frag, int pos) {
  // The new line starts at pos of frag. At pos 0 or less frag itself starts it, and at or past its
  // end the next run does (null when there is none). Otherwise the tail moves to a new run after
  // frag and frag is cut there. The line's first run then loses its leading blanks and one
  // newline, so "ab cd" split at 2 gives "ab" and "cd". Returns null on an exception.
  CDE_ASSERT(frag->completed);
  TEdcTextFrag* line = nullptr;
  TEdcTextFrag* made = nullptr;
  CDE_ENTER(line);
  CDE_TRY {
    std::size_t len = std::strlen(frag->text);
    if (pos <= 0) {
      line = frag;
    } else if (std::size_t(pos) >= len) {
      line = frag->next;
    } else {
      made = new TEdcTextFrag;
      made->text = new char[len - std::size_t(pos) + 1];
      made->completed = true;
      std::memcpy(made->text, frag->text + pos, len - std::size_t(pos) + 1);
      made->mode = frag->mode;
      made->next = frag->next;
      frag->next = made;
      frag->text[pos] = 0;
      line = made;
      made = nullptr;
    }
    if (line) TrimLineStart(line);
  }
  CDE_POINT;
  CDE_TREAT {
    delete made;
    line = nullptr;
  }
  CDE_DONE;
  return line;
}

// Fixed spaces stay in the runs' text until every run is measured: a break that
// goes back into an earlier run measures that run's remainder again, and must
// still tell a fixed space from a blank and "!~" from "~".
void TEdcText::Wrap(TDC& dc, int mode, int width) {
  CDE_ASSERT(width >= 0);
  CDE_ENTER();
  CDE_TRY {
    if (frags) {
      // One line height, taken from the normal font, serves every run, so sub- and superscript
      // runs keep the line pitch.
      const int lineHeight = LineHeight();
      int x = 0, y = 0, widest = 0;
      TEdcTextFrag* breakRun = nullptr;
      int breakPos = 0, breakX = 0;
      // advance holds the widths of all 256 byte values in the current run's font; startRun
      // refills it for each run.
      int advance[256] = {};
      auto startRun = [&](TEdcTextFrag* run) {
        run->x = x;
        run->y = y;
        SelectFont(dc, run->mode, lineHeight);
        dc.GetCharWidth(0, 255, advance);
      };
      TEdcTextFrag* run = frags;
      startRun(run);
      int p = 0;
      while (run) {
        char* t = run->text;
        bool broken = false;
        while (t[p]) {
          const int start = p;
          char c = t[p];
          int w;
          if (c == '!' && t[p + 1] == '~') {
            c = t[++p];
            // "!~" is measured as the '~' it stands for, and a lone '~' as the blank it will
            // become.
            w = advance[static_cast<unsigned char>('~')];
          } else if (c == '~') {
            w = advance[static_cast<unsigned char>(' ')];
          } else {
            // In one-line mode a newline becomes a blank in the run's text, so neither measuring
            // nor drawing breaks there.
            if (c == '\n' && mode == EDC_TwONELINE) t[p] = c = ' ';
            w = advance[static_cast<unsigned char>(c)];
          }
          x += w;
          // A word break needs an overflow and w < x, so the first character of a line always
          // stays, however wide it is.
          if (mode != EDC_TwONELINE && (c == '\n' || (mode == EDC_TwWORDS && x > width && w < x))) {
            x -= w;
            TEdcTextFrag* at = run;
            int pos = start;
            // A newline breaks where it stands. An overflow goes back to the line's last break
            // point, which may lie in an earlier run; that run's remainder and the runs after it
            // are then measured again. With width 50 and every advance 10, "aaa bbb" overflows at
            // the second b (x 60), goes back to the blank at 3 with x 30, and becomes "aaa" and
            // "bbb".
            if (breakRun && c != '\n') {
              at = breakRun;
              pos = breakPos;
              x = breakX;
            }
            breakRun = nullptr;
            widest = std::max(widest, x);
            at->width = x - at->x;
            run = SplitFrag(at, pos); CDE_CHECK;
            x = 0;
            y += lineHeight;
            p = 0;
            // A null run means the break fell at the end of the last run, and the loop ends.
            if (run) startRun(run);
            broken = true;
            break;
          }
          // A break point is a white character after a non-white one in the same run; a white
          // character at a run's start records none. breakX is the x before that white character.
          if (IsWhite(c) && start > 0 && !IsWhite(t[start - 1])) {
            breakRun = run;
            breakPos = start;
            breakX = x - w;
          }
          ++p;
        }
        if (broken) continue;
        run->width = x - run->x;
        run = run->next;
        p = 0;
        if (run) startRun(run);
      }
      // Fixed spaces are resolved only now, when no run can be measured again.
      for (TEdcTextFrag* f = frags; f; f = f->next) FixSpaces(f);
      // The width is that of the widest line, the last, still open one included; the height is one
      // line height per line.
      this->width = std::max(x, widest);
      height = y + lineHeight;
    }
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

// A line is a group of consecutive runs with the same y. The first pass finds the widest line; the
// second overwrites each run's x from its line's start. LEFT is tested first, then RIGHT, then
// CENTER, and with none of these bits a line starts at 0. With a widest line of 100 and a line of
// 60, right gives 40 and centre 20.
void TEdcText::AlignLines() {
  int widest = 0;
  for (TEdcTextFrag* f = frags; f;) {
    int line = 0;
    TEdcTextFrag* g = f;
    for (; g && g->y == f->y; g = g->next) line += g->width;
    widest = std::max(widest, line);
    f = g;
  }
  for (TEdcTextFrag* f = frags; f;) {
    int line = 0;
    TEdcTextFrag* g = f;
    for (; g && g->y == f->y; g = g->next) line += g->width;
    int at = 0;
    if (style & EDC_TsLEFT) at = 0;
    else if (style & EDC_TsRIGHT) at = widest - line;
    else if (style & EDC_TsCENTER) at = (widest - line) / 2;
    for (; f != g; f = f->next) {
      f->x = at;
      at += f->width;
    }
  }
  width = widest;
}

void TEdcText::Format(TDC& dc, int mode, int width) {
  CDE_ENTER();
  CDE_TRY {
    if (text) {
      ParseMarkup(text); CDE_CHECK;
      Wrap(dc, mode, width); CDE_CHECK;
      AlignLines();
    }
  }
  CDE_POINT;
  CDE_TREAT { Clear(); }
  CDE_DONE;
}

// ---- Placing and drawing ----------------------------------------------------------

void TEdcText::Layout(TDC& dc, TRect& rect, int mode, int hAlign, int vAlign) {
  // The text is formatted to the normalised width; only Place uses the height of rect.
  CDE_ENTER();
  CDE_TRY {
    rect = rect.Normalized();
    Format(dc, mode, rect.Width()); CDE_CHECK;
    Place(rect, hAlign, vAlign);
    GetRect(rect);
  }
  CDE_POINT;
  CDE_NOREPAIR;
}

void TEdcText::Place(const TRect& rect, int hAlign, int vAlign) {
  // Right and bottom use the rect's larger edge, centre its midpoint less half the size, and any
  // other code the smaller edge; for 0..100 and a width of 40, centre gives 30.
  if (hAlign == EDC_AlRIGHT) x = std::max(rect.left, rect.right) - width;
  else if (hAlign == EDC_AlCENTER) x = (rect.left + rect.right) / 2 - width / 2;
  else x = std::min(rect.left, rect.right);
  if (vAlign == EDC_AlBOTTOM) y = std::max(rect.top, rect.bottom) - height;
  else if (vAlign == EDC_AlCENTER) y = (rect.top + rect.bottom) / 2 - height / 2;
  else y = std::min(rect.top, rect.bottom);
}

void TEdcText::GetRect(TRect& rect) const { rect = TRect(x, y, x + width, y + height); }

int TEdcText::LineHeight() const {
  // Measured on a screen DC rather than the target one, from the face and size only; the negative
  // height asks for the character height.
  TScreenDC screen;
  screen.SelectObject(TFont(face ? face : "", -size, FW_NORMAL, false, false, DEFAULT_CHARSET));
  TEXTMETRIC tm;
  screen.GetTextMetrics(tm);
  return tm.tmHeight;
}

void TEdcText::SelectFont(TDC& dc, uint32_t mode, int lineHeight) const {
  const uint32_t bits = mode | style;
  int h = lineHeight;
  bool underline = (bits & EDC_TsUNDERLINE) != 0;
  if (bits & (EDC_TmSUBSCRIPT | EDC_TmSUPERSCRIPT)) {
    underline = false;
    // Sub- and superscript use 0.6 of the line height, truncated and at least 1, without
    // underline; a line height of 20 gives 12.
    h = std::max(1, static_cast<int>(lineHeight * 0.6));
  }
  // Charset 1 is replaced by the platform's ANSI charset; any other value is passed on unchanged.
  dc.SelectObject(TFont(face ? face : "", h, (bits & EDC_TsBOLD) ? FW_BOLD : FW_NORMAL, (bits & EDC_TsITALIC) != 0,
                        underline, charset == 1 ? AnsiCharset() : charset));
}

void TEdcText::Draw(TDC& dc) const {
  if (!frags) return;
  const int lineHeight = LineHeight();
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(colour);
  for (const TEdcTextFrag* f = frags; f; f = f->next) {
    SelectFont(dc, f->mode, lineHeight);
    // A subscript's bottom sits on the line's bottom; every other run, superscript included, hangs
    // from the line's top.
    if (f->mode == EDC_TmSUBSCRIPT) {
      dc.SetTextAlign(TA_BOTTOM | TA_LEFT);
      dc.TextOut(x + f->x, y + f->y + lineHeight, f->text);
    } else {
      dc.SetTextAlign(TA_TOP | TA_LEFT);
      dc.TextOut(x + f->x, y + f->y, f->text);
    }
  }
  // Only the background mode is put back; the font, the colour and the alignment stay selected.
  dc.SetBkMode(oldMode);
}
