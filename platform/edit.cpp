/*
 * Keeps an edit control's text in the window text and mirrors it into a Qt widget: a
 * QPlainTextEdit for ES_MULTILINE, otherwise a QLineEdit. Program changes go through SetText or
 * LimitText, and SyncNative pushes them out. User typing comes back through the widget's signal
 * into UserSetText, which cuts the text to the limit, stores it and sends EN_CHANGE. An owned
 * validator decides IsValid and CanClose and, with voTransfer, converts the transfer record.
 */
#include "platform/edit.h"
#include "platform/controlimpl.h"
#include "platform/windowimpl.h"
#include "platform/textcodec.h"
#include "platform/validator.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>
#include <cstring>

TEdit::TEdit(TWindow* parent, int id, unsigned textLimit) : TControl(parent, id, RES_CTL_EDIT), textLimit_(textLimit) {}

TEdit::~TEdit() {
  Destroy();
  delete validator_;
}

// With text "hello" and max 4, copies "hel", writes the NUL at index 3 and returns 3; max 1 yields
// an empty string and returns 0.
int TEdit::GetText(char* buffer, int max) const {
  if (!buffer || max <= 0) return 0;
  const std::string& t = GetWindowText();
  std::size_t n = std::min(t.size(), std::size_t(max - 1));
  std::memcpy(buffer, t.data(), n);
  buffer[n] = '\0';
  return int(n);
}

void TEdit::LimitText(unsigned textLimit) {
  textLimit_ = textLimit;
  SyncNative();
}

void TEdit::SetValidator(TValidator* validator) {
  // Setting the same pointer again must not delete the validator the field keeps using.
  if (validator == validator_) return;
  delete validator_;
  validator_ = validator;
}

bool TEdit::IsValid(bool reportError) {
  if (!validator_) return true;
  if (validator_->IsValid(GetWindowText().c_str())) return true;
  if (reportError) validator_->Error(this);
  return false;
}

bool TEdit::CanClose() {
  if (!TControl::CanClose()) return false;
  if (IsWindowEnabled() && !IsValid(true)) {
    SetFocus();
    FocusChanged(true);
    return false;
  }
  return true;
}

unsigned TEdit::Transfer(void* buffer, int direction) {
  if (!buffer) return 0;
  if (validator_ && validator_->HasOption(voTransfer)) {
    std::string text = GetWindowText();
    // The validator gets a zero-filled copy of the text of at least 257 bytes, so it always has a
    // terminated string to work on and room to write back.
    std::vector<char> buf(std::max<std::size_t>(textLimit_, 256) + 1, '\0');
    std::memcpy(buf.data(), text.data(), std::min(text.size(), buf.size() - 1));
    unsigned used = validator_->Transfer(buf.data(), buffer, direction);
    if (direction == tdSetData) SetText(buf.data());
    return used;
  }
  // Without a voTransfer validator the record is textLimit_ bytes, or 256 with no limit. Getting
  // writes at most size - 1 characters and a NUL. Setting reads up to size - 1 bytes, so the
  // record needs no NUL.
  unsigned size = textLimit_ ? textLimit_ : 256;
  char* record = static_cast<char*>(buffer);
  if (direction == tdGetData) GetText(record, int(size));
  else if (direction == tdSetData) SetText(std::string(record, strnlen(record, size - 1)).c_str());
  return size;
}

void TEdit::UserSetText(const std::string& text) {
  std::string t = text;
  // A limit of 10 keeps 9 characters; text equal to the current text returns before EN_CHANGE, so
  // an edit that changes nothing sends no notification.
  if (textLimit_ && t.size() > textLimit_ - 1) t.resize(textLimit_ - 1);
  if (t == GetWindowText()) return;
  Impl().title = t;
  SyncNative();
  Notify(EN_CHANGE);
}

void TEdit::CreateNative() {
  TControlNative* n = Native();
  if (GetStyle() & ES_MULTILINE) {
    auto* e = new QPlainTextEdit;
    e->setReadOnly(GetStyle() & ES_READONLY);
    e->setTabChangesFocus(true);
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [this, n, e] {
      if (!n->syncing) UserSetText(ToAnsi(e->toPlainText()));
    });
    InstallNative(*this, e);
    return;
  }
  auto* e = new QLineEdit;
  e->setReadOnly(GetStyle() & ES_READONLY);
  if (GetStyle() & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
  std::uint32_t align = GetStyle() & 3;
  e->setAlignment(align == ES_RIGHT ? Qt::AlignRight : align == ES_CENTER ? Qt::AlignHCenter : Qt::AlignLeft);
  QObject::connect(e, &QLineEdit::textEdited, e, [this, n](const QString& t) {
    if (!n->syncing) UserSetText(ToAnsi(t));
  });
  InstallNative(*this, e);
}

void TEdit::SyncNative() {
  TControlNative* n = Native();
  if (!n || !n->widget) return;
  TNativeWrite write(n);
  QString text = FromAnsi(GetWindowText().c_str());
  if (auto* e = qobject_cast<QLineEdit*>(n->widget)) {
    // The widget's max length follows the limit minus one, matching UserSetText's cut; without a
    // limit it gets 32767.
    e->setMaxLength(textLimit_ ? int(textLimit_) - 1 : 32767);
    if (e->text() != text) e->setText(text);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(n->widget)) {
    if (p->toPlainText() != text) p->setPlainText(text);
  }
}
