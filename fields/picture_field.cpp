#include "fields/picture_field.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QPalette>
#include <QTimerEvent>
#include <QValidator>

#include <array>
#include <string_view>

#include "fields/field_text.h"
#include "fields/latin1_text.h"

namespace mpcorb {
namespace {

bool IsLatin1(QStringView text) {
  for (const QChar c : text) {
    if (c.unicode() > 0xFF) return false;
  }
  return true;
}

// A search text is compared with catalogue bytes, which are Latin-1 characters
// on the screen; a character no byte can hold would be lost on the way back to
// bytes, so it is refused as it is typed, pasted or dropped, like any other
// character a field does not take.
class Latin1Validator : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int&) const override {
    if (IsLatin1(input)) return Acceptable;
    QApplication::beep();
    return Invalid;
  }
};

// A keystroke that types text: printable characters without a command modifier.
bool IsTyping(const QKeyEvent& event) {
  const QString typed = event.text();
  if (typed.isEmpty()) return false;
  constexpr auto kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  if (event.modifiers() & kCommandModifiers) return false;
  for (const QChar c : typed) {
    if (!c.isPrint()) return false;
  }
  return true;
}

// Every keystroke of the standard single-line editing keys that would change
// the text, so that a display field can refuse it audibly; QLineEdit's own
// read-only mode already makes sure that none of them changes anything.
bool IsEditingKeystroke(const QKeyEvent& event) {
  static constexpr std::array kEditingKeys = {
      QKeySequence::Cut,           QKeySequence::Paste,           QKeySequence::Undo,
      QKeySequence::Redo,          QKeySequence::Delete,          QKeySequence::Backspace,
      QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord,
      QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
  };
  for (const QKeySequence::StandardKey key : kEditingKeys) {
    if (event.matches(key)) return true;
  }
  if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) return true;
  return IsTyping(event);
}

// A display field shows a record's text; of the entry fields, the search text is
// compared with catalogue bytes.
FieldRole RoleOf(Field field) {
  if (RuleOf(field).text != nullptr) return FieldRole::kDisplay;
  return field == Field::kSearch ? FieldRole::kLatin1Entry : FieldRole::kEntry;
}

std::u16string_view View(QStringView text) {
  return {text.utf16(), static_cast<std::size_t>(text.size())};
}

}  // namespace

PictureField::PictureField(Field field, QWidget* parent)
    : PictureField(RoleOf(field), RuleOf(field).maxLength, parent) {}

PictureField::PictureField(FieldRole role, std::size_t maxLength, QWidget* parent)
    : QLineEdit(parent), role_(role) {
  setMaxLength(static_cast<int>(maxLength));
  // A file dropped anywhere on the window opens it, the window takes the drop;
  // text dropped on a field is refused like every drop that names no file.
  setAcceptDrops(false);
  QPalette colours = palette();
  if (role_ == FieldRole::kDisplay) {
    setReadOnly(true);
    setFrame(false);
    // Plain text beside its label: the window's own colour, not an edit box's.
    colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    // Read-only mode switches to the arrow; the value can still be selected.
    setCursor(Qt::IBeamCursor);
    connect(this, &QLineEdit::cursorPositionChanged, this, &PictureField::RestartCaretBlink);
  } else if (role_ == FieldRole::kLatin1Entry) {
    setValidator(new Latin1Validator(this));
  }
  setPalette(colours);
}

QString PictureField::ReadText() const {
  const QString full = text();
  const std::u16string_view all = View(full);
  const std::u16string_view read = FieldRead(all);
  return full.mid(read.data() - all.data(), static_cast<qsizetype>(read.size()));
}

void PictureField::WriteText(const QString& text) {
  // What the field keeps is a beginning of the text.
  const std::u16string_view kept = FieldWrite(View(text), static_cast<std::size_t>(maxLength()));
  setText(text.left(static_cast<qsizetype>(kept.size())));
  // setText leaves the caret at the end, which scrolls a text wider than the
  // field to its end and cuts off its first characters.
  setCursorPosition(0);
}

void PictureField::WritePath(const QString& text) {
  WriteText(text);
  setCursorPosition(static_cast<int>(this->text().size()));
}

void PictureField::WriteBytes(std::string_view bytes) {
  WriteText(Latin1(bytes));
}

void PictureField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Back from a context menu the user's own selection stays; every other way
  // into the field selects all of it, which also puts the caret at the end.
  if (event->reason() != Qt::PopupFocusReason) selectAll();
  if (isReadOnly()) RestartCaretBlink();
}

void PictureField::focusOutEvent(QFocusEvent* event) {
  caretBlink_.stop();
  caretShown_ = false;
  QLineEdit::focusOutEvent(event);
}

void PictureField::keyPressEvent(QKeyEvent* event) {
  if (role_ == FieldRole::kDisplay) {
    if (IsEditingKeystroke(*event)) {
      QApplication::beep();
      event->accept();
      return;
    }
  } else if (IsTyping(*event) && !hasSelectedText() &&
             text().size() + event->text().size() > maxLength()) {
    if (!InsertPushing(event->text())) QApplication::beep();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

bool PictureField::InsertPushing(const QString& typed) {
  const int caret = cursorPosition();
  // At the end of a full field the typed characters would be pushed out themselves.
  if (caret + typed.size() > maxLength()) return false;
  if (role_ == FieldRole::kLatin1Entry && !IsLatin1(typed)) return false;
  const int excess = static_cast<int>(text().size() + typed.size()) - maxLength();
  setSelection(static_cast<int>(text().size()) - excess, excess);
  del();
  setCursorPosition(caret);
  insert(typed);
  return true;
}

void PictureField::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!isReadOnly() || !hasFocus() || !caretShown_) return;
  QPainter painter(this);
  // QLineEdit's cursor rectangle is centred on the caret position.
  const QRect around = cursorRect();
  painter.fillRect(QRect(around.left() + around.width() / 2, around.top(), 1, around.height()),
                   palette().color(QPalette::Text));
}

void PictureField::timerEvent(QTimerEvent* event) {
  if (event->timerId() != caretBlink_.timerId()) {
    QLineEdit::timerEvent(event);
    return;
  }
  caretShown_ = !caretShown_;
  update();
}

void PictureField::RestartCaretBlink() {
  if (!hasFocus()) return;
  caretShown_ = true;
  const int halfPeriod = QApplication::cursorFlashTime() / 2;
  if (halfPeriod > 0) caretBlink_.start(halfPeriod, this);
  update();
}

}  // namespace mpcorb
