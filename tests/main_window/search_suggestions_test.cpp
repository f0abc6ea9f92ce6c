// The suggestions under pfSearch: what they offer for a text, the keys and
// clicks that choose an entry, Esc, and what closes them; the keyboard focus
// stays in the field all along.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <string_view>

#include "fields/picture_field.h"
#include "main_window/main_window.h"
#include "main_window/search_suggestions.h"
#include "tests/support/window_test_support.h"

using namespace mpcorb;
using namespace mpcorb::testing;

namespace {

// `line` with the number in parentheses before its name, at columns 167-174,
// as the MPC writes an object's readable designation.
std::string Designated(std::string line, std::string_view number) {
  const std::string parenthesised = "(" + std::string(number) + ")";
  line.replace(174 - parenthesised.size(), parenthesised.size(), parenthesised);
  return line;
}

const std::vector<std::string> kCatalogue = {
    Designated(CatalogueLine({.number = "00001", .name = " Ceres"}), "1"),
    Designated(CatalogueLine({.number = "02060", .name = " Chiron"}), "2060"),
    Designated(CatalogueLine({.number = "10199", .name = " Chariklo"}), "10199"),
    Designated(CatalogueLine({.number = "19521", .name = " Chaos"}), "19521"),
    CatalogueLine({.number = "K07T00A", .name = "K07T00A"}),
    Designated(CatalogueLine({.number = "52387", .name = " Huitzilopochtli"}), "52387"),
};

QStringList Entries(const SearchSuggestions& suggestions) {
  QStringList entries;
  if (!suggestions.IsOpen()) return entries;
  for (int row = 0; row < suggestions.List()->count(); ++row) {
    entries << suggestions.List()->item(row)->text();
  }
  return entries;
}

}  // namespace

class SearchSuggestionsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  SearchSuggestions& Suggestions() const { return form_->Suggestions(); }

  // What the window shows after an entry was chosen or a search ran: the list
  // open or not, pfSearch, pfNumber, pfName, the status, and where the focus is.
  QStringList Shown() const {
    const TForm1& form = *form_;
    return {Suggestions().IsOpen() ? "list open" : "list closed", form.pfSearch->text(),
            form.pfNumber->text(), form.pfName->text(), form.Panel1->text(),
            QApplication::focusWidget() == form.pfSearch ? "focus in pfSearch" : "focus gone"};
  }

  // Types `text` into pfSearch and waits until its list is complete.
  void Type(const QString& text) {
    form_->pfSearch->setFocus();
    QTest::keyClicks(form_->pfSearch, text);
    QTRY_VERIFY(!Suggestions().Scanning());
  }

 private Q_SLOTS:
  void init() {
    form_ = OpenForm();
    PutRecords(*form_, kCatalogue, 0);
  }
  void cleanup() { form_.reset(); }

  void offersTheObjectsWhoseNamesBeginWithTheText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("Ch") << "Ch"
                        << QStringList{"(2060) Chiron", "(10199) Chariklo", "(19521) Chaos"};
    QTest::newRow("any case") << "cHA" << QStringList{"(10199) Chariklo", "(19521) Chaos"};
    QTest::newRow("the designation") << "(2060" << QStringList{"(2060) Chiron"};
    QTest::newRow("the packed form") << "K07" << QStringList{"2007 TA"};
    QTest::newRow("only in its own case") << "k07" << QStringList{};
    QTest::newRow("nothing") << "Zed" << QStringList{};
    QTest::newRow("a number: its object first")
        << "1" << QStringList{"(1) Ceres", "(10199) Chariklo", "(19521) Chaos"};
    QTest::newRow("a number in another form")
        << "$CCA3" << QStringList{"(52387) Huitzilopochtli"};
  }
  void offersTheObjectsWhoseNamesBeginWithTheText() {
    QFETCH(QString, typed);
    QFETCH(QStringList, entries);
    Type(typed);
    QCOMPARE(Entries(Suggestions()), entries);
    QCOMPARE(QApplication::focusWidget(), form_->pfSearch);
    QCOMPARE(form_->pfSearch->text(), typed);
  }

  // Screen readers read the list as the search field's suggestions, entry by entry.
  void assistiveToolsReadAListOfSuggestions() {
    Type(QStringLiteral("Ch"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(Suggestions().List());
    QVERIFY(list != nullptr);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Suggestions for Search for"));
    QCOMPARE(list->childCount(), 3);
    QCOMPARE(list->child(0)->text(QAccessible::Name), QStringLiteral("(2060) Chiron"));
  }

  void downUpAndReturnChooseAnEntry() {
    TForm1& form = *form_;
    Type(QStringLiteral("Ch"));
    QTest::keyClick(form.pfSearch, Qt::Key_Down);
    QTest::keyClick(form.pfSearch, Qt::Key_Down);
    QTest::keyClick(form.pfSearch, Qt::Key_Down);
    QTest::keyClick(form.pfSearch, Qt::Key_Up);
    QCOMPARE(Suggestions().List()->currentRow(), 1);
    QCOMPARE(QApplication::focusWidget(), form.pfSearch);
    QTest::keyClick(form.pfSearch, Qt::Key_Return);
    QCOMPARE(Shown(), (QStringList{"list closed", "10199", "10199", "Chariklo", "Match found",
                                   "focus in pfSearch"}));
  }

  // The field keeps 20 characters: a chosen entry leaves in it a text that
  // finds the same object again, so that Return searches for what is shown.
  void aChosenEntryIsFoundAgainByWhatItLeavesInTheField() {
    TForm1& form = *form_;
    Type(QStringLiteral("Huitz"));
    QCOMPARE(Entries(Suggestions()), QStringList{"(52387) Huitzilopochtli"});
    QTest::keyClick(form.pfSearch, Qt::Key_Down);
    QTest::keyClick(form.pfSearch, Qt::Key_Return);
    const QStringList shown{"list closed", "52387", "52387", "Huitzilopochtli", "Match found",
                            "focus in pfSearch"};
    QCOMPARE(Shown(), shown);
    QTest::keyClick(form.pfSearch, Qt::Key_Return);
    QCOMPARE(Shown(), shown);
  }

  // Up from the first entry leaves none chosen; Return then runs Search.
  void returnWithNoEntryChosenSearches() {
    TForm1& form = *form_;
    Type(QStringLiteral("Chaos"));
    QTest::keyClick(form.pfSearch, Qt::Key_Down);
    QTest::keyClick(form.pfSearch, Qt::Key_Up);
    QCOMPARE(Suggestions().List()->currentRow(), -1);
    QTest::keyClick(form.pfSearch, Qt::Key_Return);
    QCOMPARE(Shown(), (QStringList{"list closed", "Chaos", "19521", "Chaos", "Match found",
                                   "focus in pfSearch"}));
  }

  void aClickChoosesAnEntry() {
    Type(QStringLiteral("ch"));
    QListWidget* list = Suggestions().List();
    const QRect third = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    QCOMPARE(Shown(), (QStringList{"list closed", "19521", "19521", "Chaos", "Match found",
                                   "focus in pfSearch"}));
  }

  // Esc closes the list; typing goes on in the field and opens it again.
  void escClosesAndTypingGoesOn() {
    TForm1& form = *form_;
    Type(QStringLiteral("Ch"));
    QTest::keyClick(form.pfSearch, Qt::Key_Escape);
    QVERIFY(!Suggestions().IsOpen());
    Type(QStringLiteral("i"));
    QCOMPARE(form.pfSearch->text(), QStringLiteral("Chi"));
    QCOMPARE(Entries(Suggestions()), QStringList{"(2060) Chiron"});
    QTest::keyClick(form.pfSearch, Qt::Key_Backspace);
    QTest::keyClick(form.pfSearch, Qt::Key_Backspace);
    QTest::keyClick(form.pfSearch, Qt::Key_Backspace);
    QVERIFY(!Suggestions().IsOpen());  // an empty text
  }

  void closesOnLoadSearchAMoveAndTheFocusLeaving() {
    TForm1& form = *form_;
    const TempFolder folder;
    form.pfMPCOrb->setText(folder.WriteLines(QStringLiteral("MPCORB.DAT"), kCatalogue));
    const std::function<void()> closers[] = {
        [&] { QTest::mouseClick(form.btnLoad, Qt::LeftButton); },
        [&] { form.btnLoadClick(); },
        [&] { form.btnSearchClick(); },
        [&] { form.move(form.pos() + QPoint(5, 5)); },
        [&] { form.pfMPCOrb->setFocus(); },
    };
    for (const std::function<void()>& close : closers) {
      Type(QStringLiteral("C"));
      QVERIFY(Suggestions().IsOpen());
      close();
      QTRY_VERIFY(!Suggestions().IsOpen());
      form.pfSearch->clear();
    }
  }

  void noListWithoutACatalogue() {
    PutRecords(*form_, {}, -1);
    Type(QStringLiteral("Ch"));
    QVERIFY(!Suggestions().IsOpen());
  }
};

QTEST_MAIN(SearchSuggestionsTest)
#include "search_suggestions_test.moc"
