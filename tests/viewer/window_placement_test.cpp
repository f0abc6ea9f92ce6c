// Where the window opens: centred on the screen where it fits, and otherwise
// with its frame's top left corner in the screen's available area, so that the
// title bar and File can be reached. Run on a 1024 x 768 screen at scale 1 and
// at scale 2, where the window is higher than the screen.
#include <QScreen>
#include <QTest>

#include <memory>

#include "viewer/main_window.h"
#include "viewer/picture_field.h"
#include "window_test_support.h"

using namespace mpcorb;
using namespace mpcorb::testing;

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void opensWithItsTitleBarAndFileOnTheScreen() {
    const std::unique_ptr<TForm1> form = OpenForm();
    const QRect area = form->screen()->availableGeometry();
    const QByteArray expectedHeight = qgetenv("MPCORB_EXPECTED_SCREEN_HEIGHT");
    if (!expectedHeight.isEmpty()) QCOMPARE(area.height(), expectedHeight.toInt());
    const QRect frame = form->frameGeometry();
    QVERIFY2(area.contains(frame.topLeft()), qPrintable(QStringLiteral("frame at %1, %2")
                                                            .arg(frame.x())
                                                            .arg(frame.y())));
    const QRect file(form->pfMPCOrb->mapToGlobal(QPoint()), form->pfMPCOrb->size());
    QVERIFY(area.contains(file));
    if (area.height() >= frame.height()) {
      QVERIFY(area.contains(frame));
      QCOMPARE(form->geometry().center(), area.center());
    } else {
      QCOMPARE(frame.top(), area.top());
      // Across, it still fits, and stays centred.
      QVERIFY(qAbs(form->geometry().center().x() - area.center().x()) <= 1);
    }
  }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
