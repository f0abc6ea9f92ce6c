#pragma once

#include <QBasicTimer>
#include <QLineEdit>
#include <QString>

#include <cstddef>
#include <string_view>

#include "fields/field_table.h"

class QFocusEvent;
class QKeyEvent;
class QPaintEvent;
class QTimerEvent;

namespace mpcorb {

// What a field is for, which decides what the user may do in it.
enum class FieldRole {
  kEntry,        // the user types any text (a file path)
  kLatin1Entry,  // the user types text that is compared with catalogue bytes
  kDisplay,      // shows a record; the user may select and copy, never edit
};

// The window's one-line entry and display field. On top of QLineEdit it reads
// without the blanks at both ends, writes cut at a NUL and at its maximum
// length, selects its whole text with the caret at the end when it gets the
// focus, and, typed into when full, still takes the character at the caret and
// loses its last one. A display field refuses every edit with a beep but keeps
// its caret, selection and copy, so a value can be copied out of the window.
class PictureField : public QLineEdit {
  Q_OBJECT

 public:
  // The field `field` of the window, holding as many characters as its rule says.
  PictureField(Field field, QWidget* parent);
  // A field of the given role beyond the field table, holding `maxLength` characters.
  PictureField(FieldRole role, std::size_t maxLength, QWidget* parent);

  FieldRole Role() const noexcept { return role_; }

  // The text without leading and trailing blanks (code 32); every other
  // character, control characters included, stays.
  QString ReadText() const;

  // Replaces the whole text with `text` up to its first NUL, cut to the
  // maximum length. Binds the program only: a display field takes it too.
  void WriteText(const QString& text);
  // WriteText of a path, scrolled to its end: the file's name shows where the
  // field is narrower than the path.
  void WritePath(const QString& text);

  // WriteText of catalogue bytes, one Latin-1 character a byte, so that no
  // byte is dropped or merged on its way to the screen.
  void WriteBytes(std::string_view bytes);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // Typing into a full field: inserts at the caret and drops what no longer
  // fits from the end. False where nothing could be inserted.
  bool InsertPushing(const QString& typed);
  void RestartCaretBlink();

  FieldRole role_;
  // QLineEdit draws no caret in a read-only field; a display field draws its own.
  QBasicTimer caretBlink_;
  bool caretShown_ = false;
};

}  // namespace mpcorb
