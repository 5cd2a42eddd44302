// Window icons from icon resources.
#include "platform/windowicon.h"
#include <QImage>
#include <QPixmap>
#include <QVariant>
#include <QWidget>
#include "platform/iconimpl.h"
#include "platform/windowimpl.h"

namespace {
// The widget property holding the icon resource's id, so GetWindowIconId can read it back from the
// widget.
const char* const kIconProperty = "ardIconId";
}

// Adds one ARGB32 pixmap per image of the resource, copied pixel by pixel; a resource with no
// images gives an empty icon.
QIcon IconOf(const ResIcon& res) {
  QIcon icon;
  for (const ResImage& img : res.images) {
    QImage q(img.width, img.height, QImage::Format_ARGB32);
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) q.setPixel(x, y, img.Pixel(x, y));
    icon.addPixmap(QPixmap::fromImage(q));
  }
  return icon;
}

bool SetWindowIcon(TWindow* window, unsigned iconId) {
  const ResIcon* res = LoadIconResource(iconId);
  QWidget* w = WidgetOf(window);
  // The id is stored only after the icon is set, so a failure leaves the earlier icon and id in
  // place.
  if (res == nullptr || res->images.empty() || w == nullptr) return false;
  w->setWindowIcon(IconOf(*res));
  w->setProperty(kIconProperty, iconId);
  return true;
}

unsigned GetWindowIconId(const TWindow* window) {
  QWidget* w = WidgetOf(window);
  // A widget without the property also gives 0, since an invalid QVariant converts to 0.
  return w != nullptr ? w->property(kIconProperty).toUInt() : 0;
}
