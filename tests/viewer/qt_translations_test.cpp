// Qt's own texts in the user's language: the file dialog reads in German under
// a German locale, and in English where the locale is C.
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include "viewer/qt_translations.h"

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

}  // namespace

class QtTranslationsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void theFileDialogSpeaksTheLanguageOfTheLocale() {
    const QByteArray language = qgetenv("MPCORB_EXPECTED_LANGUAGE");
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!language.isEmpty() && !QFile::exists(folder + "/qtbase_" + language + ".qm")) {
      QSKIP("Qt's translations are not installed (qt6-translations-l10n)");
    }
    const bool loaded =
        mpcorb::LoadQtTranslations(*QCoreApplication::instance(), QLocale::system());
    QCOMPARE(loaded, !language.isEmpty());
    const QStringList english = {"Look in:", "File &name:", "Files of type:", "&Open", "Cancel"};
    if (language.isEmpty()) {
      QCOMPARE(DialogTexts(), english);
      return;
    }
    // Every label and button in the one language, not only the file types and dates.
    const QStringList texts = DialogTexts();
    for (qsizetype i = 0; i < texts.size(); ++i) {
      QVERIFY2(texts[i] != english[i], qPrintable(texts[i] + " is still English"));
    }
    if (language == "de") {
      QCOMPARE(texts, QStringList({"Suchen in:", "Datei&name:", "Dateien des Typs:",
                                   QString::fromUtf8("&Öffnen"), "Abbrechen"}));
    }
  }
};

QTEST_MAIN(QtTranslationsTest)
#include "qt_translations_test.moc"
