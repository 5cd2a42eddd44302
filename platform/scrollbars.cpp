// A window's scroll bars: Qt scroll bars placed along the right and bottom edges
// of the window's widget; their actions become WM_HSCROLL and WM_VSCROLL
// messages, and the window (its scroller) decides the position. A dragged
// thumb follows the pointer (SB_THUMBTRACK at each step) and its release
// gives SB_THUMBPOSITION, then SB_ENDSCROLL.
#include "platform/scroller.h"
#include "platform/window.h"
#include "platform/windowimpl.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

// Before the window has a widget, the application's style gives the thickness.
int Thickness(const QWidget* w) {
  return (w ? w->style() : QApplication::style())->pixelMetric(QStyle::PM_ScrollBarExtent);
}

unsigned CodeOf(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return SB_TOP;
    case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
    case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
    // Any other action, such as SliderNoAction, counts as the end of scrolling.
    default: return SB_ENDSCROLL;
  }
}

void Push(QScrollBar* bar, const TWindowImpl::BarState& st) {
  if (!bar) return;
  // Signals are blocked so that setting range and value does not raise actionTriggered and send
  // scroll messages back to the window. A null bar is skipped; its state stays in bars and is
  // pushed when MakeBar creates it.
  QSignalBlocker block(bar);
  // The maximum is raised to the minimum so that a reversed range gives an empty one, and the page
  // step stays at least 1.
  bar->setRange(st.minPos, std::max(st.minPos, st.maxPos));
  bar->setPageStep(std::max(1, st.page));
  bar->setValue(st.pos);
  bar->setEnabled(st.enabled);
}

QScrollBar* MakeBar(TWindowImpl& w, Qt::Orientation o) {
  auto* bar = new QScrollBar(o, w.widget);
  // No focus, so keyboard input stays with the window.
  bar->setFocusPolicy(Qt::NoFocus);
  TWindow* self = w.self;
  unsigned msg = o == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
  int which = o == Qt::Horizontal ? SB_HORZ : SB_VERT;
  // The bar is the connection's context, so the handler goes away with the bar.
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [self, bar, msg, which](int action) {
    unsigned code = CodeOf(action);
    const int pos = bar->sliderPosition();
    // trackPos keeps the full position; the message's 16 bits can lose the high part, and ThumbPos
    // restores it from here.
    self->Impl().bars[which].trackPos = pos;
    self->SendMessage(msg, MAKEWPARAM(code, unsigned(pos)), 0);
    // The window's own position stands, whatever the bar computed; only a
    // thumb held by the pointer stays where the pointer has it.
    if (!bar->isSliderDown()) bar->setSliderPosition(self->Impl().bars[which].pos);
  });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [self, bar, msg, which]() {
    const int pos = bar->sliderPosition();
    self->Impl().bars[which].trackPos = pos;
    // The release reports the final position, then the end of scrolling, and Push puts the bar
    // back to whatever position the window settled on.
    self->SendMessage(msg, MAKEWPARAM(SB_THUMBPOSITION, unsigned(pos)), 0);
    self->SendMessage(msg, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
    Push(bar, self->Impl().bars[which]);
  });
  // Range and position set before the bar existed show at once.
  Push(bar, w.bars[which]);
  bar->show();
  return bar;
}

}  // namespace

QSize TWindowImpl::BarExtent() const {
  int t = Thickness(widget);
  // The vertical bar takes width and the horizontal bar takes height.
  return QSize(wantV ? t : 0, wantH ? t : 0);
}

QSize TWindowImpl::ClientSize() const {
  if (!widget) return QSize();
  QSize s = widget->size() - BarExtent();
  // A widget smaller than the bars gives 0, never a negative size.
  return QSize(std::max(0, s.width()), std::max(0, s.height()));
}

void TWindowImpl::MakeScrollBars() {
  if (!widget) return;
  // Only bars that are wanted and missing are made.
  if (wantH && !hbar) hbar = MakeBar(*this, Qt::Horizontal);
  if (wantV && !vbar) vbar = MakeBar(*this, Qt::Vertical);
  PlaceScrollBars();
}

void TWindowImpl::PlaceScrollBars() {
  if (!widget) return;
  QSize c = ClientSize();
  int t = Thickness(widget);
  // Each bar runs along the client area only, so the corner square between them stays empty.
  if (hbar) hbar->setGeometry(0, c.height(), c.width(), t);
  if (vbar) vbar->setGeometry(c.width(), 0, t, c.height());
}

void TWindow::SetScrollBars(bool horizontal, bool vertical) {
  impl_->wantH = horizontal;
  impl_->wantV = vertical;
  impl_->MakeScrollBars();
}

bool TWindow::HasScrollBar(int bar) const { return bar == SB_HORZ ? impl_->wantH : bar == SB_VERT && impl_->wantV; }

namespace {
QScrollBar* BarOf(TWindowImpl& w, int bar) { return bar == SB_HORZ ? w.hbar : w.vbar; }
}

void TWindow::SetScrollRange(int bar, int minPos, int maxPos, int page) {
  if (bar != SB_HORZ && bar != SB_VERT) return;
  auto& st = impl_->bars[bar];
  st.minPos = minPos;
  // The state is normalized: a maximum below the minimum becomes the minimum, the page is at least
  // 1, and the position is clamped into the new range, so position 80 in 0 to 50 becomes 50.
  st.maxPos = std::max(minPos, maxPos);
  st.page = std::max(1, page);
  st.pos = std::clamp(st.pos, st.minPos, st.maxPos);
  Push(BarOf(*impl_, bar), st);
}

void TWindow::SetScrollPos(int bar, int pos) {
  if (bar != SB_HORZ && bar != SB_VERT) return;
  auto& st = impl_->bars[bar];
  st.pos = std::clamp(pos, st.minPos, st.maxPos);
  Push(BarOf(*impl_, bar), st);
}

int TWindow::GetScrollPos(int bar) const { return (bar == SB_HORZ || bar == SB_VERT) ? impl_->bars[bar].pos : 0; }

void TWindow::GetScrollRange(int bar, int& minPos, int& maxPos) const {
  minPos = maxPos = 0;
  if (bar != SB_HORZ && bar != SB_VERT) return;
  minPos = impl_->bars[bar].minPos;
  maxPos = impl_->bars[bar].maxPos;
}

void TWindow::EnableScrollBar(int bar, unsigned arrows) {
  for (int b : {SB_HORZ, SB_VERT}) {
    if (bar != b && bar != SB_BOTH) continue;
    // SB_BOTH covers both bars; any arrows value but ESB_DISABLE_BOTH enables the whole bar.
    impl_->bars[b].enabled = arrows != ESB_DISABLE_BOTH;
    Push(BarOf(*impl_, b), impl_->bars[b]);
  }
}

bool TWindow::IsScrollBarEnabled(int bar) const {
  return (bar == SB_HORZ || bar == SB_VERT) && impl_->bars[bar].enabled;
}

void TWindow::ScrollWindow(int dx, int dy) {
  QImage& img = impl_->backing->image;
  if (img.isNull() || (dx == 0 && dy == 0)) return;
  QRect all = img.rect();
  // kept is the part of the image that still gets old pixels: a 100 x 100 image with dy = -10
  // keeps rows 0 to 89, copied from rows 10 to 99.
  QRect kept = all.translated(dx, dy).intersected(all);
  // When nothing survives the shift, the whole window is repainted instead.
  if (kept.isEmpty()) {
    Invalidate(true);
    return;
  }
  // The source is copied out first so that overlapping source and destination rows do not
  // overwrite each other.
  QImage moved = img.copy(kept.translated(-dx, -dy));
  for (int y = 0; y < moved.height(); ++y)
    std::copy_n(reinterpret_cast<const QRgb*>(moved.constScanLine(y)), moved.width(),
                reinterpret_cast<QRgb*>(img.scanLine(kept.top() + y)) + kept.left());
  // Pending invalid parts move with the pixels and are clipped to the image; the strip the shift
  // uncovered is added.
  impl_->invalid.translate(dx, dy);
  impl_->invalid &= QRegion(all);
  impl_->invalid += QRegion(all).subtracted(QRegion(kept));
  impl_->erase = true;
  impl_->backing->Changed(all);
  impl_->PostPaint();
}

// The thumb's position of a message can hold 16 bits only: the bar's own,
// when the message carries its low part, is the whole of it.
int TWindowImpl::ThumbPos(int which, unsigned code, unsigned pos) const {
  if (code != SB_THUMBTRACK && code != SB_THUMBPOSITION) return int(pos);
  const int track = bars[which].trackPos;
  // Example: trackPos 70000 and a message carrying 70000 & 0xFFFF = 4464 match, so 70000 is
  // returned. A low part that does not match comes from elsewhere and is used as it is.
  return (unsigned(track) & 0xFFFF) == (pos & 0xFFFF) ? track : int(pos);
}

void TWindow::SetScroller(TScroller* scroller) {
  // The window takes the scroller over, releasing any earlier one. A new scroller sizes its pages
  // from the client area and pushes its state into the bars.
  impl_->scroller.reset(scroller);
  if (scroller) {
    scroller->SetPageSize();
    scroller->SetBars();
  }
}

TScroller* TWindow::GetScroller() const { return impl_->scroller.get(); }
