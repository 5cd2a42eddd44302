/*
 * Finds where a window's scroll bar draws its thumb. It builds the style option the QScrollBar
 * paints with from the bar's own values, asks its style for the slider rectangle, and maps that
 * into the window widget's coordinates. An empty TRect comes back for an unknown bar, a hidden
 * bar, a window without a widget, or an empty slider rectangle.
 */
#include "platform/testdriver_scrollbar.h"
#include "platform/window.h"
#include "platform/windowimpl.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace TestDriver {

TRect ScrollThumb(TWindow& window, int which) {
  TWindowImpl& w = window.Impl();
  QScrollBar* bar = which == SB_HORZ ? w.hbar : which == SB_VERT ? w.vbar : nullptr;
  if (!bar || !w.widget || !bar->isVisible()) return TRect();
  // The option the bar paints itself with.
  QStyleOptionSlider opt;
  opt.initFrom(bar);
  opt.subControls = QStyle::SC_None;
  opt.activeSubControls = QStyle::SC_None;
  opt.orientation = bar->orientation();
  opt.minimum = bar->minimum();
  opt.maximum = bar->maximum();
  opt.sliderPosition = bar->sliderPosition();
  opt.sliderValue = bar->value();
  opt.singleStep = bar->singleStep();
  opt.pageStep = bar->pageStep();
  opt.upsideDown = bar->invertedAppearance();
  if (bar->orientation() == Qt::Horizontal) opt.state |= QStyle::State_Horizontal;
  const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar);
  if (r.isEmpty()) return TRect();
  const QPoint tl = bar->mapTo(w.widget, r.topLeft());
  return TRect(TPoint(tl.x(), tl.y()), TSize(r.width(), r.height()));
}

}  // namespace TestDriver
