// The entry and display fields as the user and the program meet them: what a
// read and a write give, what typing, editing keys and the clipboard do, and
// what getting the focus does.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <memory>

#include "fields/picture_field.h"

using mpcorb::Field;
using mpcorb::FieldRole;
using mpcorb::PictureField;

// Types `text` one character a keystroke, as a keyboard with those keys would;
// QTest::keyClicks takes Latin-1 only.
void Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

class PictureFieldTest : public QObject {
  Q_OBJECT

 private:
  // A window holding an entry field of 20 characters, a display field of 10
  // and a path field of 255, the search, display and file fields of the viewer.
  struct Host {
    QWidget window;
    PictureField* entry;
    PictureField* display;
    PictureField* path;
    Host()
        : entry(new PictureField(Field::kSearch, &window)),
          display(new PictureField(Field::kNumber, &window)),
          path(new PictureField(Field::kFile, &window)) {
      window.resize(300, 120);
      entry->setGeometry(10, 10, 130, 21);
      display->setGeometry(10, 40, 130, 19);
      path->setGeometry(10, 70, 156, 21);
      window.show();
      window.activateWindow();
      if (!QTest::qWaitForWindowActive(&window)) qWarning("host window not active");
    }
  };
  std::unique_ptr<Host> host_;

 private Q_SLOTS:
  void init() { host_ = std::make_unique<Host>(); }
  void cleanup() { host_.reset(); }

  void readingTrimsBlanksOnly_data() {
    QTest::addColumn<QString>("held");
    QTest::addColumn<QString>("read");
    QTest::newRow("blanks at both ends") << "  433  " << "433";
    QTest::newRow("blanks inside stay") << " 2007 TA " << "2007 TA";
    QTest::newRow("tabs stay") << "\t433\t" << "\t433\t";
    QTest::newRow("control characters stay") << QStringLiteral(" \x01x\x1f ") << "\x01x\x1f";
    QTest::newRow("blanks only") << "     " << "";
    QTest::newRow("empty") << "" << "";
  }
  void readingTrimsBlanksOnly() {
    QFETCH(QString, held);
    QFETCH(QString, read);
    host_->entry->setText(held);
    QCOMPARE(host_->entry->ReadText(), read);
  }

  void writingKeepsMaxLengthAndStopsAtNul_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("held");
    QTest::newRow("fits") << "2.7661234" << "2.7661234";
    QTest::newRow("exactly ten") << "100.123456" << "100.123456";
    QTest::newRow("eleven keeps ten") << "100.1234567" << "100.123456";
    QTest::newRow("NUL ends the text") << QString::fromLatin1("12\0" "34", 5) << "12";
    QTest::newRow("NUL first") << QString::fromLatin1("\0" "1234", 5) << "";
    QTest::newRow("empty empties") << "" << "";
  }
  void writingKeepsMaxLengthAndStopsAtNul() {
    QFETCH(QString, written);
    QFETCH(QString, held);
    host_->display->setText(QStringLiteral("earlier"));
    host_->display->WriteText(written);
    QCOMPARE(host_->display->text(), held);
  }

  // A text wider than its field shows its first characters after every write,
  // whatever the caret did before; the field scrolls to the caret.
  void writingShowsTheTextFromItsStart_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("search field") << "entry";
    QTest::newRow("display field") << "display";
    QTest::newRow("file field") << "path";
  }
  void writingShowsTheTextFromItsStart() {
    QFETCH(QString, field);
    PictureField* const shown = field == u"entry"     ? host_->entry
                                : field == u"display" ? host_->display
                                                      : host_->path;
    shown->resize(40, shown->height());
    const QString text = "A" + QString(shown->maxLength() - 1, u'W');
    QVERIFY(shown->fontMetrics().horizontalAdvance(text) > 2 * shown->width());
    for (const int caretBefore : {0, 5, shown->maxLength()}) {
      shown->setText(text);
      shown->setCursorPosition(caretBefore);
      shown->grab();
      shown->WriteText(text);
      QCOMPARE(shown->cursorPosition(), 0);
      // Painting scrolls the text so that the caret, and so the first letter, is in view.
      shown->grab();
      const QRect caret = shown->inputMethodQuery(Qt::ImCursorRectangle).toRect();
      QVERIFY(caret.center().x() < shown->width() / 4);
    }
  }

  void writingBytesShowsOneCharacterAByte() {
    QByteArray bytes;
    for (int code = 1; code < 256; ++code) bytes.append(static_cast<char>(code));
    PictureField wide(Field::kFile, nullptr);  // room for all 255 of them
    wide.WriteBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    const QString shown = wide.text();
    QCOMPARE(shown.size(), 255);
    for (int i = 0; i < shown.size(); ++i) QCOMPARE(shown[i].unicode(), i + 1);
  }

  void displayFieldRefusesEveryEdit_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("typing") << QKeySequence(Qt::Key_X);
    QTest::newRow("typing a blank") << QKeySequence(Qt::Key_Space);
    QTest::newRow("backspace") << QKeySequence(Qt::Key_Backspace);
    QTest::newRow("delete") << QKeySequence(Qt::Key_Delete);
    QTest::newRow("cut") << QKeySequence(QKeySequence::Cut);
    QTest::newRow("paste") << QKeySequence(QKeySequence::Paste);
    QTest::newRow("paste by shift+insert") << QKeySequence(Qt::SHIFT | Qt::Key_Insert);
    QTest::newRow("undo") << QKeySequence(QKeySequence::Undo);
    QTest::newRow("redo") << QKeySequence(QKeySequence::Redo);
    QTest::newRow("delete word") << QKeySequence(QKeySequence::DeleteStartOfWord);
    QTest::newRow("delete to end of line") << QKeySequence(QKeySequence::DeleteEndOfLine);
  }
  void displayFieldRefusesEveryEdit() {
    QFETCH(QKeySequence, keys);
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    PictureField& field = *host_->display;
    field.WriteText(QStringLiteral("2.7661234"));
    field.setFocus();
    field.setCursorPosition(4);
    QTest::keySequence(&field, keys);
    QCOMPARE(field.text(), QStringLiteral("2.7661234"));
    // Selected text is no easier to change.
    field.selectAll();
    QTest::keySequence(&field, keys);
    QCOMPARE(field.text(), QStringLiteral("2.7661234"));
    // Cutting is refused whole: nothing reaches the clipboard either.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("pasted"));
  }

  void displayFieldSelectsAndCopies() {
    PictureField& field = *host_->display;
    field.WriteText(QStringLiteral("2453435.5"));
    field.setFocus();
    QTest::keyClick(&field, Qt::Key_Home);
    QCOMPARE(field.cursorPosition(), 0);
    QTest::keyClick(&field, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&field, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(field.selectedText(), QStringLiteral("24"));
    QTest::keySequence(&field, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("24"));
    QTest::keySequence(&field, QKeySequence::SelectAll);
    QTest::keySequence(&field, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2453435.5"));
  }

  // QLineEdit draws no caret when read-only; the display field draws its own.
  void displayFieldShowsItsCaret() {
    PictureField& field = *host_->display;
    field.WriteText(QStringLiteral("0.15"));
    host_->entry->setFocus();
    const QImage withoutFocus = field.grab().toImage();
    field.setFocus();
    field.deselect();
    field.setCursorPosition(2);
    const QImage withCaret = field.grab().toImage();
    QVERIFY(withCaret != withoutFocus);
    field.setCursorPosition(3);
    QVERIFY(field.grab().toImage() != withCaret);
  }

  void focusSelectsAllWithTheCaretAtTheEnd_data() {
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<int>("reason");
    QTest::newRow("entry field, by Tab") << "entry" << int(Qt::TabFocusReason);
    QTest::newRow("display field, by Tab") << "display" << int(Qt::TabFocusReason);
    QTest::newRow("display field, by Backtab") << "display" << int(Qt::BacktabFocusReason);
    QTest::newRow("entry field, by the program") << "entry" << int(Qt::OtherFocusReason);
  }
  void focusSelectsAllWithTheCaretAtTheEnd() {
    QFETCH(QString, fieldName);
    QFETCH(int, reason);
    PictureField& field = fieldName == u"entry" ? *host_->entry : *host_->display;
    host_->path->setFocus();
    field.setText(QStringLiteral("2007 TA"));
    field.setCursorPosition(0);
    field.setFocus(static_cast<Qt::FocusReason>(reason));
    QCOMPARE(field.selectedText(), QStringLiteral("2007 TA"));
    QCOMPARE(field.cursorPosition(), 7);
  }

  void typingIntoAFullFieldPushesTheLastCharacterOut_data() {
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");
    QTest::newRow("at the start") << 0 << "xABCDEFGHIJKLMNOPQRS" << 1;
    QTest::newRow("inside") << 5 << "ABCDExFGHIJKLMNOPQRS" << 6;
    QTest::newRow("before the last") << 19 << "ABCDEFGHIJKLMNOPQRSx" << 20;
    QTest::newRow("at the end nothing is left to push") << 20 << "ABCDEFGHIJKLMNOPQRST" << 20;
  }
  void typingIntoAFullFieldPushesTheLastCharacterOut() {
    QFETCH(int, caret);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);
    PictureField& field = *host_->entry;
    field.setFocus();
    field.setText(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    field.setCursorPosition(caret);
    QTest::keyClick(&field, Qt::Key_X, Qt::NoModifier);
    QCOMPARE(field.text(), after);
    QCOMPARE(field.cursorPosition(), caretAfter);
  }

  void typingIntoAFieldWithRoomOrOverASelection() {
    PictureField& field = *host_->entry;
    field.setFocus();
    field.setText(QStringLiteral("ABC"));
    field.setCursorPosition(1);
    QTest::keyClicks(&field, QStringLiteral("xy"));
    QCOMPARE(field.text(), QStringLiteral("AxyBC"));
    field.setText(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    field.setSelection(2, 3);
    QTest::keyClick(&field, Qt::Key_X, Qt::NoModifier);
    QCOMPARE(field.text(), QStringLiteral("ABxFGHIJKLMNOPQRST"));
  }

  void searchFieldTakesLatin1CharactersOnly() {
    PictureField& field = *host_->entry;
    field.setFocus();
    Type(&field, QStringLiteral("Å é"));
    QCOMPARE(field.text(), QStringLiteral("Å é"));
    Type(&field, QStringLiteral("Ω"));
    QCOMPARE(field.text(), QStringLiteral("Å é"));
    QApplication::clipboard()->setText(QStringLiteral("a€b"));
    QTest::keySequence(&field, QKeySequence::Paste);
    QCOMPARE(field.text(), QStringLiteral("Å é"));
    // Nor does a full field push a character out for one it cannot take.
    field.setText(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    field.setCursorPosition(3);
    Type(&field, QStringLiteral("Ω"));
    QCOMPARE(field.text(), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
  }

  // A path may hold any character the file system takes.
  void pathFieldTakesAnyCharacter() {
    PictureField& field = *host_->path;
    field.setFocus();
    Type(&field, QStringLiteral("/data/Ωμέγα/€.DAT"));
    QCOMPARE(field.ReadText(), QStringLiteral("/data/Ωμέγα/€.DAT"));
  }

  void entryFieldsAreBoxesDisplayFieldsPlainText() {
    const PictureField& entry = *host_->entry;
    const PictureField& display = *host_->display;
    QVERIFY(entry.hasFrame());
    QVERIFY(!entry.isReadOnly());
    QCOMPARE(entry.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    QVERIFY(!display.hasFrame());
    QVERIFY(display.isReadOnly());
    QCOMPARE(display.palette().color(QPalette::Base), display.palette().color(QPalette::Button));
    QCOMPARE(display.cursor().shape(), Qt::IBeamCursor);
    QCOMPARE(entry.cursor().shape(), Qt::IBeamCursor);
  }
};

QTEST_MAIN(PictureFieldTest)
#include "picture_field_test.moc"
