/*
 * Lays out and draws static controls and group boxes on Qt. TStaticText turns text with '&'
 * mnemonics, line breaks and tabs into one QTextLayout per paragraph, and TLabelWidget and
 * TGroupWidget build one at each paint. TStatic keeps the control's text, style and image id and
 * pushes them into its label through SyncNative. It turns icon and bitmap resources into pixmaps
 * with ImageResourcePixmap.
 */
#include "platform/static.h"
#include "platform/controlimpl.h"
#include "platform/windowimpl.h"
#include "platform/resource.h"
#include "platform/textcodec.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QShortcut>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

// A missing resource or an image of no width gives a null pixmap; otherwise the pixels are copied
// one by one into an ARGB32 image.
QPixmap ImageResourcePixmap(unsigned resId, bool icon, int iconSize) {
  const ResImage* img = nullptr;
  if (icon) {
    if (const ResIcon* i = LoadIconResource(resId)) img = i->Image(iconSize);
  } else {
    img = LoadBitmapResource(resId);
  }
  if (!img || img->width <= 0) return QPixmap();
  QImage q(img->width, img->height, QImage::Format_ARGB32);
  for (int y = 0; y < img->height; ++y)
    for (int x = 0; x < img->width; ++x) q.setPixel(x, y, img->Pixel(x, y));
  return QPixmap::fromImage(q);
}

// Tabs stop every eight average characters; the lines that hold tabs form a
// table: the text after each one's last tabs starts in one column, the first
// stop past the widest text before them (the stops alone would line it up only
// in the face the text was written for).
TStaticText::TStaticText(const QFont& font, const std::string& ansi, bool prefix, int width) : font_(font) {
  // A paragraph once its marks are read: the shown text, the index of its underlined character
  // (-1: none), and whether it keeps a tab.
  struct Paragraph {
    QString text;
    int mnemonic = -1;
    bool tabbed = false;
  };
  std::vector<Paragraph> paragraphs;
  // Shared by all paragraphs, so only the first single '&' of the whole text underlines.
  bool mnemonicTaken = false;
  const QFontMetricsF fmf(font);
  const qreal stop = 8 * DialogAverageWidth(font);
  qreal widestHead = -1;
  for (const QString& raw : FromAnsi(ansi.c_str()).replace("\r\n", "\n").split('\n')) {
    // '&' marks the next character as the mnemonic; "&&" is one '&'.
    Paragraph p;
    for (int i = 0; i < raw.size(); ++i) {
      if (prefix && raw[i] == '&') {
        // "&Save && Close" gives "Save & Close" with mnemonic 0; a lone '&' as the last character
        // is dropped and marks nothing.
        if (i + 1 < raw.size() && raw[i + 1] == '&') {
          p.text += '&';
          ++i;
        } else if (!mnemonicTaken && i + 1 < raw.size()) {
          p.mnemonic = int(p.text.size());
          mnemonicTaken = true;
        }
        continue;
      }
      p.text += raw[i];
    }
    // Only the last run of tabs counts: "Name\t\tValue" has last 5 and first 4, and becomes
    // "Name\tValue"; a mnemonic at 6 moves back to 5.
    const int last = int(p.text.lastIndexOf('\t'));
    if (last >= 0) {
      int first = last;
      while (first > 0 && p.text[first - 1] == '\t') --first;
      const QString head = p.text.left(first);
      if (p.mnemonic > last) p.mnemonic -= last - first;
      p.text = head + '\t' + p.text.mid(last + 1);
      p.tabbed = true;
      widestHead = std::max(widestHead, fmf.horizontalAdvance(head));
    }
    // A newline goes before each paragraph but the first, even when the first is empty.
    if (!shown_.isEmpty() || !paragraphs.empty()) shown_ += '\n';
    shown_ += p.text;
    paragraphs.push_back(std::move(p));
  }
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  option.setTabStopDistance(stop);
  QTextOption table = option;
  // The one stop lies strictly past the widest head: with a stop of 48, a head 100 wide or exactly
  // 96 wide gives (2 + 1) * 48 = 144.
  if (widestHead >= 0) table.setTabs({QTextOption::Tab((std::floor(widestHead / stop) + 1) * stop, QTextOption::LeftTab)});
  const QFontMetrics fm(font);
  int y = 0;
  // Lines wrap at width and stand one font height apart, counted on across all paragraphs: three
  // lines of a 16-pixel font give a height of 48.
  for (const Paragraph& p : paragraphs) {
    auto layout = std::make_unique<QTextLayout>(p.text, font);
    layout->setTextOption(p.tabbed ? table : option);
    if (p.mnemonic >= 0) {
      QTextLayout::FormatRange range;
      range.start = p.mnemonic;
      range.length = 1;
      range.format.setFontUnderline(true);
      layout->setFormats({range});
    }
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      line.setLineWidth(width);
      line.setPosition(QPointF(0, y));
      y += fm.height();
      size_.setWidth(std::max(size_.width(), int(std::ceil(line.naturalTextWidth()))));
    }
    layout->endLayout();
    lines_.push_back(std::move(layout));
  }
  size_.setHeight(y);
}

TStaticText::~TStaticText() = default;

// For each paragraph, the rounded x where the text after its last tab starts; -1 for a paragraph
// without a tab.
std::vector<int> TStaticText::TabColumns() const {
  std::vector<int> columns;
  for (const auto& layout : lines_) {
    const int tab = int(layout->text().lastIndexOf('\t'));
    columns.push_back(tab < 0 ? -1 : int(std::lround(layout->lineForTextPosition(tab + 1).cursorToX(tab + 1))));
  }
  return columns;
}

void TStaticText::Draw(QPainter& painter, const QRect& box, Qt::Alignment align) const {
  painter.setFont(font_);
  for (const auto& layout : lines_)
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      const int free = box.width() - int(std::ceil(line.naturalTextWidth()));
      const int dx = align & Qt::AlignRight ? free : align & Qt::AlignHCenter ? free / 2 : 0;
      line.draw(&painter, QPointF(box.left() + dx - line.x(), box.top()));
    }
}

namespace {

// A label as a static draws it: its text through TStaticText, or its picture.
// Its mnemonic moves the focus to its buddy.
class TLabelWidget : public QWidget {
 public:
  // The buddy is held by a QPointer, so once the buddy is deleted the mnemonic does nothing.
  TLabelWidget() : shortcut_(new QShortcut(this)) {
    QObject::connect(shortcut_, &QShortcut::activated, this, [this] {
      if (buddy_) buddy_->setFocus(Qt::ShortcutFocusReason);
    });
  }
  // Clears the picture so that the text shows again; without prefix the shortcut's key is empty.
  void Set(const std::string& text, bool prefix, Qt::Alignment align) {
    text_ = text;
    prefix_ = prefix;
    align_ = align;
    pixmap_ = QPixmap();
    shortcut_->setKey(prefix ? QKeySequence::mnemonic(FromAnsi(text.c_str())) : QKeySequence());
    update();
  }
  // As on Windows, the control takes the picture's size.
  void SetPicture(const QPixmap& pixmap) {
    // Set drops the text and the mnemonic first; a null pixmap sizes the parent 0 by 0.
    Set(std::string(), true, Qt::AlignLeft);
    pixmap_ = pixmap;
    if (QWidget* box = parentWidget()) box->resize(pixmap.size());
  }
  QSize PictureSize() const { return pixmap_.size(); }
  void SetBuddy(QWidget* buddy) { buddy_ = buddy; }
  const std::string& Text() const { return text_; }
  bool Prefix() const { return prefix_; }

 protected:
  // Text is laid out anew at each paint for the current width, in the disabled colour while the
  // label is disabled.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    if (!pixmap_.isNull()) {
      painter.drawPixmap(0, 0, pixmap_);
      return;
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    TStaticText(font(), text_, prefix_, width()).Draw(painter, rect(), align_);
  }

 private:
  std::string text_;
  bool prefix_ = true;
  Qt::Alignment align_ = Qt::AlignLeft;
  QPixmap pixmap_;
  QShortcut* shortcut_;
  QPointer<QWidget> buddy_;
};

// A group box as Windows draws it: an etched frame, open behind its caption
// (which takes its mnemonic), nothing filled inside, so the controls within
// stand on the dialog's own face.
class TGroupWidget : public QWidget {
 public:
  void Set(const std::string& caption) {
    caption_ = caption;
    update();
  }
  const std::string& Caption() const { return caption_; }
  // Where the caption stands and how much room it has.
  int Inset() const { return int(std::lround(DialogAverageWidth(font()))); }
  // Inset is one average character width; Room is the width less an inset at each side, never
  // below 0.
  int Room() const { return std::max(0, width() - 2 * Inset()); }

 protected:
  // The frame starts half a font height down, across the caption's middle; Mid and then Light one
  // pixel off give the etched line.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int top = QFontMetrics(font()).height() / 2;
    const QRect frame(0, top, width() - 2, height() - top - 2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    if (caption_.empty()) return;
    // The caption box is filled with the window colour to break the frame, and clipped to Room:
    // with inset 6 and a caption 50 wide, it spans x 4 to 58.
    const TStaticText text(font(), caption_, true, Room());
    const QRect box(Inset() - 2, 0, std::min(text.Size().width(), Room()) + 4, QFontMetrics(font()).height());
    painter.fillRect(box, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.setClipRect(box);
    text.Draw(painter, box.adjusted(2, 0, -2, 0), Qt::AlignLeft);
  }

 private:
  std::string caption_;
};

}  // namespace

// Through dynamic_cast, these do nothing, or answer false or an empty QSize, for any other widget.
QWidget* NewGroupWidget() { return new TGroupWidget; }

void SetGroupCaption(QWidget* group, const std::string& ansi) {
  if (auto* g = dynamic_cast<TGroupWidget*>(group)) g->Set(ansi);
}

bool GroupCaption(QWidget* widget, std::string& caption, int& inset, int& room) {
  auto* g = dynamic_cast<TGroupWidget*>(widget);
  if (!g) return false;
  caption = g->Caption();
  inset = g->Inset();
  room = g->Room();
  return true;
}

QWidget* NewLabelWidget() { return new TLabelWidget; }

void SetLabelText(QWidget* label, const std::string& ansi, bool prefix, Qt::Alignment align) {
  if (auto* l = dynamic_cast<TLabelWidget*>(label)) l->Set(ansi, prefix, align);
}

void SetLabelPicture(QWidget* label, const QPixmap& pixmap) {
  if (auto* l = dynamic_cast<TLabelWidget*>(label)) l->SetPicture(pixmap);
}

QSize LabelPictureSize(QWidget* label) {
  auto* l = dynamic_cast<TLabelWidget*>(label);
  return l ? l->PictureSize() : QSize();
}

void SetLabelBuddy(QWidget* label, QWidget* buddy) {
  if (auto* l = dynamic_cast<TLabelWidget*>(label)) l->SetBuddy(buddy);
}

bool LabelText(QWidget* widget, std::string& text, bool& prefix) {
  auto* label = dynamic_cast<TLabelWidget*>(widget);
  if (!label) return false;
  text = label->Text();
  prefix = label->Prefix();
  return true;
}

TStatic::TStatic(TWindow* parent, int id, unsigned) : TControl(parent, id, RES_CTL_STATIC) { DisableTransfer(); }

// Text "Hello" with max 4 gives "Hel" and returns 3; a null buffer or a max of 0 or less gives 0.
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
  QWidget* label = NewLabelWidget();
  label->setFont(WidgetOf(this)->font());
  InstallNative(*this, label);
}

// Does nothing before the native widget exists. Image 0 shows a null picture; text honours '&'
// unless SS_NOPREFIX is set, and SS_CENTER or SS_RIGHT set the alignment, any other kind left.
void TStatic::SyncNative() {
  TControlNative* n = Native();
  if (!n || !n->widget) return;
  TNativeWrite write(n);
  std::uint32_t kind = GetStyle() & SS_TYPEMASK;
  if (IsImage())
    SetLabelPicture(n->widget, image_ ? ImageResourcePixmap(image_, kind == SS_ICON) : QPixmap());
  else
    SetLabelText(n->widget, GetWindowText(), !(GetStyle() & SS_NOPREFIX),
                 kind == SS_CENTER ? Qt::AlignHCenter : kind == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
}
