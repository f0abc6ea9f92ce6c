// Where the window opens: centred on the screen where it fits, and otherwise
// with its frame's top left corner in the screen's available area, so that the
// title bar and File can be reached. Run on small screens of the offscreen
// platform, at scales where the window fits, where only its client area fits
// and where it does not fit.
#include <QScreen>
#include <QTest>

#include <memory>

#include "fields/picture_field.h"
#include "main_window/main_window.h"
#include "tests/support/window_test_support.h"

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
    // The frame is known, and the window moved to suit it, once it is on the screen.
    if (area.height() >= form->frameGeometry().height()) {
      QTRY_VERIFY(area.contains(form->frameGeometry()));
      QCOMPARE(form->geometry().center(), area.center());
    } else {
      QTRY_COMPARE(form->frameGeometry().top(), area.top());
      // Across, it still fits, and stays centred.
      QVERIFY(qAbs(form->geometry().center().x() - area.center().x()) <= 1);
    }
    const QRect file(form->pfMPCOrb->mapToGlobal(QPoint()), form->pfMPCOrb->size());
    QVERIFY(area.contains(file));
  }
};

QTEST_MAIN(WindowPlacementTest)
#include "window_placement_test.moc"
