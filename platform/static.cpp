#include "platform/static.h"
#include "platform/controlimpl.h"
#include "platform/windowimpl.h"
#include "platform/resource.h"
#include "platform/textcodec.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <cstring>

QPixmap ImageResourcePixmap(unsigned resId, bool icon) {
  const ResImage* img = nullptr;
  if (icon) {
    if (const ResIcon* i = LoadIconResource(resId)) img = i->Image(32);
  } else {
    img = LoadBitmapResource(resId);
  }
  if (!img || img->width <= 0) return QPixmap();
  QImage q(img->width, img->height, QImage::Format_ARGB32);
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) q.setPixel(x, y, img->Pixel(x, y));
  return QPixmap::fromImage(q);
}

namespace {
// Tabs stop every eight average characters, as in a Windows label.
QString ExpandTabs(const QString& text) {
  QString out;
  int column = 0;
  for (QChar c : text) {
    if (c == '\t') {
      int n = 8 - column % 8;
      out += QString(n, ' ');
      column += n;
    } else {
      out += c;
      column = c == '\n' ? 0 : column + 1;
    }
  }
  return out;
}
}  // namespace

TStatic::TStatic(TWindow* parent, int id, unsigned) : TControl(parent, id, RES_CTL_STATIC) { DisableTransfer(); }

int TStatic::GetText(char* buffer, int max) const {
  if (!buffer || max <= 0) return 0;
  const std::string& t = GetWindowText();
  std::size_t n = std::min(t.size(), std::size_t(max - 1));
  std::memcpy(buffer, t.data(), n);
  buffer[n] = '\0';
  return int(n);
}

bool TStatic::IsImage() const {
  std::uint32_t kind = GetStyle() & SS_TYPEMASK;
  return kind == SS_ICON || kind == SS_BITMAP;
}

unsigned TStatic::SetImage(unsigned resId) {
  unsigned old = image_;
  image_ = resId;
  SyncNative();
  return old;
}

void TStatic::ResetFromTemplate() {
  TControl::ResetFromTemplate();
  image_ = TemplateImage();
}

void TStatic::CreateNative() {
  auto* label = new QLabel;
  label->setFont(WidgetOf(this)->font());
  InstallNative(*this, label);
}

void TStatic::SyncNative() {
  TControlNative* n = Native();
  auto* label = n ? qobject_cast<QLabel*>(n->widget) : nullptr;
  if (!label) return;
  TNativeWrite write(n);
  if (IsImage()) {
    label->setPixmap(image_ ? ImageResourcePixmap(image_, (GetStyle() & SS_TYPEMASK) == SS_ICON) : QPixmap());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return;
  }
  std::uint32_t kind = GetStyle() & SS_TYPEMASK;
  label->setAlignment((kind == SS_CENTER ? Qt::AlignHCenter : kind == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                      Qt::AlignTop);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  QString text = ExpandTabs(FromAnsi(GetWindowText().c_str()));
  if (GetStyle() & SS_NOPREFIX) text.replace('&', "&&");
  label->setText(text);
}
