/*
 * Draws a bar of gadgets (glyph buttons, text fields, separators) laid out along one direction,
 * and turns clicks on buttons into posted WM_COMMAND messages. The window keeps the gadgets it is
 * given and sets itself as their window. The gadgets use it to invalidate their bounds, find their
 * font and reach the command target: the parent or, without one, the application's main window. On
 * the first idle pass each gadget asks that target whether its command is enabled or checked.
 * Mouse state lives in pressed_ and hot_, which decide how buttons paint.
 */
#include "platform/gadgetwindow.h"
#include "platform/application.h"
#include "platform/dc.h"
#include "platform/framewindow.h"
#include "platform/raster.h"
#include "platform/windowimpl.h"

#include <algorithm>

namespace {
const int kBorder = 3;  // room around the gadgets
const COLORREF kGlyphFace = RGB(192, 192, 192);  // the light grey of glyph backgrounds

TFont DefaultGadgetFont() { return TFont("MS Sans Serif", -13); }  // 10 points at 96 pixels per inch

// The top and left edges stop one pixel short, so the bottom-right colour takes both outer
// corners.
void Frame3D(TDC& dc, const TRect& r, COLORREF topLeft, COLORREF bottomRight) {
  dc.FillRect(TRect(r.left, r.top, r.right - 1, r.top + 1), TBrush(topLeft));
  dc.FillRect(TRect(r.left, r.top, r.left + 1, r.bottom - 1), TBrush(topLeft));
  dc.FillRect(TRect(r.left, r.bottom - 1, r.right, r.bottom), TBrush(bottomRight));
  dc.FillRect(TRect(r.right - 1, r.top, r.right, r.bottom), TBrush(bottomRight));
}

bool IsInk(COLORREF c) {
  c = ResolveColor(c);
  if (c == kGlyphFace || c == RGB(255, 255, 255)) return false;
  // With weights 3, 6 and 1, a grey of 199 gives 1990 and counts as ink, while a grey of 200 gives
  // 2000 and does not; the glyph-face grey is excluded by the check above.
  return GetRValue(c) * 3 + GetGValue(c) * 6 + GetBValue(c) < 2000;  // darker than light grey
}
}  // namespace

// ---- Gadgets --------------------------------------------------------------------------------
void TGadget::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Invalidate();
}

void TGadget::Invalidate() const {
  if (window_) window_->InvalidateRect(bounds_, true);
}

void TGadget::Paint(TDC&) const {}
void TSeparatorGadget::Paint(TDC&) const {}

TButtonGadget::TButtonGadget(unsigned glyphId, unsigned commandId, TType type, bool enabled, TState state, bool)
    : TGadget(int(commandId)), glyph_(glyphId), type_(type), state_(state) {
  enabled_ = enabled;
  // Without a glyph, no face or disabled bitmaps are made, and Paint draws only the frame.
  if (!glyph_.IsValid()) return;
  int w = glyph_.Width(), h = glyph_.Height();
  COLORREF face = GetSysColor(COLOR_BTNFACE);
  face_ = TBitmap(w, h);
  disabled_ = TBitmap(w, h);
  TMemoryDC f, d;
  f.SelectObject(face_);
  d.SelectObject(disabled_);
  d.FillRect(TRect(0, 0, w, h), TBrush(face));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      COLORREF c = glyph_.GetPixel(x, y);
      // The face copy swaps the glyph's grey background for the system button face. The disabled
      // copy puts a highlight one pixel down and right of each ink pixel.
      f.SetPixel(x, y, c == kGlyphFace ? face : c);
      if (IsInk(c) && x + 1 < w && y + 1 < h) d.SetPixel(x + 1, y + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
  // This second pass runs after all highlights are set, so the shadow on the ink pixels covers
  // highlights that fell onto neighbouring ink.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (IsInk(glyph_.GetPixel(x, y))) d.SetPixel(x, y, GetSysColor(COLOR_BTNSHADOW));
}

TSize TButtonGadget::GetDesiredSize() const {
  // A 16 by 15 glyph gives 23 by 21.
  if (!glyph_.IsValid()) return {23, 22};
  return {glyph_.Width() + 7, glyph_.Height() + 6};
}

void TButtonGadget::SetButtonState(TState state) {
  if (state_ == state) return;
  state_ = state;
  Invalidate();
}

void TButtonGadget::Paint(TDC& dc) const {
  const TRect& r = GetBounds();
  TGadgetWindow* win = GetGadgetWindow();
  // A button looks pressed while the mouse that went down on it is still over it, or while its
  // state is Down; the raised hover frame is drawn only for enabled buttons.
  bool pressed = (win && win->PressedGadget() == this && win->HotGadget() == this) || state_ == Down;
  bool hot = win && win->HotGadget() == this && enabled_;
  if (pressed) Frame3D(dc, r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  else if (hot) Frame3D(dc, r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
  if (!glyph_.IsValid()) return;
  int x = r.left + (r.Width() - glyph_.Width()) / 2 + (pressed ? 1 : 0);
  int y = r.top + (r.Height() - glyph_.Height()) / 2 + (pressed ? 1 : 0);
  TMemoryDC mem;
  mem.SelectObject(enabled_ ? face_ : disabled_);
  dc.BitBlt(TRect(x, y, x + glyph_.Width(), y + glyph_.Height()), mem, TPoint(0, 0));
}

void TButtonGadget::CommandEnable() {
  TGadgetWindow* win = GetGadgetWindow();
  TWindow* target = win ? win->CommandTarget() : nullptr;
  if (!target) return;
  TCommandEnabler ce(GetCommand());
  target->EvCommandEnable(ce);
  SetEnabled(ce.IsEnabled());
  if (type_ != Command) SetButtonState(ce.GetCheck() == TCommandEnabler::Checked ? Down : Up);
}

void TTextGadget::SetText(const char* text) {
  std::string t = text ? text : "";
  if (t == text_) return;
  text_ = t;
  Invalidate();
}

TSize TTextGadget::GetDesiredSize() const {
  TScreenDC dc;
  dc.SelectObject(GetGadgetWindow() ? GetGadgetWindow()->GetFont() : DefaultGadgetFont());
  TEXTMETRIC tm;
  dc.GetTextMetrics(tm);
  // The width is at least ten average characters and the height is the font height plus 6; before
  // insertion, the default font does the measuring.
  return {std::max(minWidth_, tm.tmAveCharWidth * 10), tm.tmHeight + 6};
}

void TTextGadget::Paint(TDC& dc) const {
  const TRect& r = GetBounds();
  dc.SelectObject(GetGadgetWindow()->GetFont());
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  TEXTMETRIC tm;
  dc.GetTextMetrics(tm);
  // The clip keeps the text 2 pixels inside each side, and RestoreDC removes it again afterwards.
  TRect clip = r.Inflated(-2, 0);
  dc.SaveDC();
  dc.IntersectClipRect(clip);
  dc.TextOut(r.left + 4, r.top + (r.Height() - tm.tmHeight) / 2, text_.c_str());
  dc.RestoreDC();
}

// ---- The gadget window ---------------------------------------------------------------------
TGadgetWindow::TGadgetWindow(TWindow* parent, TTileDirection direction, const TFont* font)
    : TWindow(parent), direction_(direction), font_(font ? *font : DefaultGadgetFont()) {
  SetBkgndColor(SYSCOLOR(COLOR_BTNFACE));
  SetDoubleClicks(false);
  Impl().onLeave = [](TWindow* w) { static_cast<TGadgetWindow*>(w)->MouseLeft(); };
}

TGadgetWindow::~TGadgetWindow() = default;

void TGadgetWindow::Insert(TGadget* gadget) {
  if (!gadget) return;
  gadget->window_ = this;
  // The window keeps the gadget from here on. Its thickness is the largest cross size of all
  // gadgets plus a border on each side, while 0 leaves the length free; buttons 22 and 21 high
  // make a horizontal bar 28 high.
  gadgets_.emplace_back(gadget);
  int extent = 0;
  for (const auto& g : gadgets_) {
    TSize s = g->GetDesiredSize();
    extent = std::max(extent, direction_ == Horizontal ? s.cy : s.cx);
  }
  if (direction_ == Horizontal) SetPreferredSize(0, extent + 2 * kBorder);
  else SetPreferredSize(extent + 2 * kBorder, 0);
  LayoutGadgets();
  Invalidate();
}

TGadget* TGadgetWindow::GadgetAt(int i) const {
  return (i >= 0 && i < int(gadgets_.size())) ? gadgets_[std::size_t(i)].get() : nullptr;
}

TGadget* TGadgetWindow::GadgetWithId(int id) const {
  for (const auto& g : gadgets_)
    if (g->GetId() == id && !dynamic_cast<TSeparatorGadget*>(g.get())) return g.get();
  return nullptr;
}

TGadget* TGadgetWindow::GadgetFromPoint(const TPoint& p) const {
  for (const auto& g : gadgets_)
    if (g->GetBounds().Contains(p) && !dynamic_cast<TSeparatorGadget*>(g.get())) return g.get();
  return nullptr;
}

TWindow* TGadgetWindow::CommandTarget() const {
  if (Parent()) return Parent();
  TApplication* app = TApplication::Current();
  if (!app) return nullptr;
  return app->GetMainWindow();
}

void TGadgetWindow::LayoutGadgets() {
  TRect client = GetClientRect();
  bool horizontal = direction_ == Horizontal;
  int length = horizontal ? client.Width() : client.Height();
  int fixed = 0, stretchers = 0;
  for (const auto& g : gadgets_) {
    TSize s = g->GetDesiredSize();
    fixed += horizontal ? s.cx : s.cy;
    if (g->Stretches()) ++stretchers;
  }
  // Spare room is split evenly between the stretching gadgets and the remainder is dropped: length
  // 300, fixed 100 and two stretchers leave 194, or 97 each.
  int spare = std::max(0, length - 2 * kBorder - fixed);
  int pos = kBorder;
  for (const auto& g : gadgets_) {
    TSize s = g->GetDesiredSize();
    int size = horizontal ? s.cx : s.cy;
    if (g->Stretches() && stretchers) size += spare / stretchers;
    // The cross side spans the client inside the border; max keeps the rectangle from turning
    // inside out when the window is thinner than two borders.
    if (horizontal) g->bounds_ = TRect(pos, kBorder, pos + size, std::max(kBorder, client.bottom - kBorder));
    else g->bounds_ = TRect(kBorder, pos, std::max(kBorder, client.right - kBorder), pos + size);
    pos += size;
  }
}

bool TGadgetWindow::IdleAction(long idleCount) {
  // Enabling runs once, on the first idle pass, not on every later one.
  if (idleCount == 0)
    for (const auto& g : gadgets_) g->CommandEnable();
  return TWindow::IdleAction(idleCount);
}

void TGadgetWindow::Paint(TDC& dc, bool, TRect&) {
  TRect client = GetClientRect();
  dc.FillRect(client, TBrush(GetSysColor(COLOR_BTNFACE)));
  if (direction_ == Horizontal) {
    dc.FillRect(TRect(0, 0, client.right, 1), TBrush(GetSysColor(COLOR_BTNHIGHLIGHT)));
    dc.FillRect(TRect(0, client.bottom - 1, client.right, client.bottom), TBrush(GetSysColor(COLOR_BTNSHADOW)));
  }
  for (const auto& g : gadgets_) {
    // Each gadget paints between SaveDC and RestoreDC, so the font, colour and clip it selects do
    // not reach the next one.
    dc.SaveDC();
    g->Paint(dc);
    dc.RestoreDC();
  }
}

void TGadgetWindow::EvLButtonDown(unsigned, const TPoint& p) {
  TGadget* g = GadgetFromPoint(p);
  // Only enabled button gadgets can be pressed. Capture keeps the button-up coming here even when
  // the mouse is released outside the bar.
  if (!g || !g->GetEnabled() || !dynamic_cast<TButtonGadget*>(g)) return;
  pressed_ = g;
  hot_ = g;
  SetCapture();
  InvalidateRect(g->GetBounds(), true);
}

void TGadgetWindow::EvMouseMove(unsigned, const TPoint& p) {
  TGadget* g = GadgetFromPoint(p);
  // While a button is held, only it can be hot, so sliding off shows it unpressed and sliding back
  // shows it pressed again.
  if (pressed_ && g != pressed_) g = nullptr;
  if (g == hot_) return;
  if (hot_) InvalidateRect(hot_->GetBounds(), true);
  if (g) InvalidateRect(g->GetBounds(), true);
  hot_ = g;
  ShowHint(g);
}

void TGadgetWindow::EvLButtonUp(unsigned, const TPoint& p) {
  if (!pressed_) return;
  TGadget* g = pressed_;
  pressed_ = nullptr;
  if (GetCapture() == this) ReleaseCapture();
  InvalidateRect(g->GetBounds(), true);
  // The command is posted only when the release lands on the same gadget and that gadget is
  // enabled.
  if (g->GetBounds().Contains(p) && g->GetEnabled())
    if (TWindow* target = CommandTarget()) target->PostMessage(WM_COMMAND, MAKEWPARAM(unsigned(g->GetId()), 0), 0);
}

void TGadgetWindow::MouseLeft() {
  // Ignored while a button is held, since capture still tracks the mouse.
  if (pressed_ || !hot_) return;
  InvalidateRect(hot_->GetBounds(), true);
  hot_ = nullptr;
  ShowHint(nullptr);
}

void TGadgetWindow::ShowHint(const TGadget* g) {
  auto* frame = dynamic_cast<TFrameWindow*>(Parent());
  if (!frame) return;
  auto* button = dynamic_cast<const TButtonGadget*>(g);
  frame->SetHintText(button ? CommandHint(button->GetCommand()).c_str() : nullptr);
}

void TGadgetWindow::EvSize(unsigned, const TSize&) {
  LayoutGadgets();
  Invalidate();
}

TControlBar::TControlBar(TWindow* parent, TTileDirection direction, const TFont* font)
    : TGadgetWindow(parent, direction, font) {}

TMessageBar::TMessageBar(TWindow* parent, const TFont* font) : TGadgetWindow(parent, Horizontal, font) {
  // The single text gadget at index 0 is what SetText and SetHintText write into.
  Insert(new TTextGadget(0, 0, true));
}

void TMessageBar::SetText(const char* text) {
  text_ = text ? text : "";
  // The stored text shows only while no hint is up; SetHintText with null or "" brings it back.
  if (hint_.empty()) static_cast<TTextGadget*>(GadgetAt(0))->SetText(text_.c_str());
}

const std::string& TMessageBar::GetText() const { return text_; }

void TMessageBar::SetHintText(const char* text) {
  hint_ = text ? text : "";
  static_cast<TTextGadget*>(GadgetAt(0))->SetText(hint_.empty() ? text_.c_str() : hint_.c_str());
}

const std::string& TMessageBar::GetShownText() const { return static_cast<TTextGadget*>(GadgetAt(0))->GetText(); }

TStatusBar::TStatusBar(TWindow* parent, TBorderStyle border, unsigned, const TFont* font)
    : TMessageBar(parent, font), border_(border) {}
