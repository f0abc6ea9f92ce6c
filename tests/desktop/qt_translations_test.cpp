// Qt's own texts in the user's language: the file dialog and a field's context
// menu read in German under a German locale, and in English where the locale is
// C. On Windows the translations are those beside the program.
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "desktop/qt_translations.h"

namespace {

// The texts of the file dialog's labels and buttons, as the user reads them.
QStringList DialogTexts() {
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  QStringList texts;
  for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
    texts << dialog.findChild<QLabel*>(QLatin1StringView(label))->text();
  }
  const auto* const buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
  texts << buttons->button(QDialogButtonBox::Open)->text()
        << buttons->button(QDialogButtonBox::Cancel)->text();
  return texts;
}

// The first entries of a field's context menu, as the user reads them.
QStringList ContextMenuTexts() {
  QLineEdit field;
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
  }
  return texts.mid(0, 3);
}

}  // namespace

class QtTranslationsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theFileDialogSpeaksTheLanguageOfTheLocale() {
    const QByteArray language = qgetenv("MPCORB_EXPECTED_LANGUAGE");
    const QString folder = mpcorb::QtTranslationsFolder();
    if (!language.isEmpty() && !QFile::exists(folder + "/qtbase_" + language + ".qm")) {
      QSKIP("Qt's translations are not installed (qt6-translations-l10n)");
    }
    const bool loaded =
        mpcorb::LoadQtTranslations(*QCoreApplication::instance(), QLocale::system());
    QCOMPARE(loaded, !language.isEmpty());
    const QStringList english = {"Look in:", "File &name:", "Files of type:", "&Open", "Cancel"};
    const QStringList englishMenu = {"&Undo", "&Redo", "Cu&t"};
    if (language.isEmpty()) {
      QCOMPARE(DialogTexts(), english);
      QCOMPARE(ContextMenuTexts(), englishMenu);
      return;
    }
    // Every label and button in the one language, not only the file types and dates.
    const QStringList texts = DialogTexts();
    for (qsizetype i = 0; i < texts.size(); ++i) {
      QVERIFY2(texts[i] != english[i], qPrintable(texts[i] + " is still English"));
    }
    const QStringList menu = ContextMenuTexts();
    QCOMPARE(menu.size(), englishMenu.size());
    for (qsizetype i = 0; i < menu.size(); ++i) {
      QVERIFY2(menu[i] != englishMenu[i], qPrintable(menu[i] + " is still English"));
    }
    if (language == "de") {
      QCOMPARE(texts, QStringList({"Suchen in:", "Datei&name:", "Dateien des Typs:",
                                   QString::fromUtf8("&Öffnen"), "Abbrechen"}));
    }
  }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
