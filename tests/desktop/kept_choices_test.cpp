// The choices kept between runs: written and read back, each value apart; a
// file that is absent, holds junk or is a folder read as none; a file that
// cannot be written said so; reading writes nothing.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "desktop/kept_choices.h"

using namespace mpcorb;

class KeptChoicesTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir folder_;

  QString PathOf(const QString& name) const { return folder_.filePath(name); }

 private Q_SLOTS:
  void theUsersFileIsAnIniFileOfItsOwn() {
    const QString path = QDir::fromNativeSeparators(KeptChoices().Path());
    QVERIFY2(path.endsWith(QStringLiteral("/mpcorb-viewer/mpcorb-viewer.ini")), qPrintable(path));
  }

  void writtenAndReadBack() {
    const KeptChoices kept(PathOf(QStringLiteral("round/trip.ini")));
    QCOMPARE(kept.Read().site, QString());
    QVERIFY(!QFile::exists(kept.Path()));
    QVERIFY(kept.WriteSite(QStringLiteral("48\u00B008'24\"N 11.57E 520m")));
    QVERIFY(kept.WriteTimeZone(QStringLiteral("Europe/Berlin")));
    // A new reader, as at the next run.
    const KeptChoices::Values values = KeptChoices(kept.Path()).Read();
    QCOMPARE(values.site, QStringLiteral("48\u00B008'24\"N 11.57E 520m"));
    QCOMPARE(values.timeZone, QStringLiteral("Europe/Berlin"));
    // One value set again leaves the other.
    QVERIFY(kept.WriteSite(QString()));
    QCOMPARE(kept.Read().site, QString());
    QCOMPARE(kept.Read().timeZone, QStringLiteral("Europe/Berlin"));
  }

  void whatCannotBeReadGivesNone_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("binary") << QByteArray("\x00\xFF\xFE[\x01=\x02\n", 8);
    QTest::newRow("no INI") << QByteArray("<settings site=\"1,2,3\"/>");
    QTest::newRow("a list for a text")
        << QByteArray("[Position]\nsite=1, 2, 3\ntimeZone=@Variant(\\0\\0\\0\\x7f)\n");
  }
  void whatCannotBeReadGivesNone() {
    QFETCH(QByteArray, content);
    const QString path = PathOf(QStringLiteral("junk.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
    file.close();
    const KeptChoices::Values values = KeptChoices(path).Read();
    QCOMPARE(values.site, QString());
    QCOMPARE(values.timeZone, QString());
    // Written over, the file holds the value set.
    QVERIFY(KeptChoices(path).WriteTimeZone(QStringLiteral("UTC")));
    QCOMPARE(KeptChoices(path).Read().timeZone, QStringLiteral("UTC"));
  }

  void aFolderInTheFilesPlaceIsNeitherReadNorWritten() {
    const QString path = PathOf(QStringLiteral("a-folder.ini"));
    QVERIFY(QDir().mkpath(path));
    const KeptChoices kept(path);
    QCOMPARE(kept.Read().site, QString());
    QVERIFY(!kept.WriteSite(QStringLiteral("1,2,3")));
  }

  void aFileWhoseFolderCannotBeMadeIsNotWritten() {
    // A file where the folder would be: no user, root included, makes it.
    const QString blocker = PathOf(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const KeptChoices kept(blocker + QStringLiteral("/mpcorb-viewer.ini"));
    QVERIFY(!kept.WriteSite(QStringLiteral("1,2,3")));
    QVERIFY(!kept.WriteTimeZone(QStringLiteral("UTC")));
  }
};

QTEST_MAIN(KeptChoicesTest)
#include "kept_choices_test.moc"
