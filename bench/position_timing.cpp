// mpcorb-position-timing: whether the Position part holds up the window while
// it computes a place far from the record's epoch. Loads FILE into the window
// (offscreen), shows its first record, opens the Position part and, once a
// run, types a time 50 years after the epoch and presses Return, with the
// motion integrated afresh (two-body chosen and left between runs, which
// drops the integration kept). It measures the longest time one event held the
// event loop from the Return until the place is shown, and that time itself;
// in the same run, the same place computed alone, without the window. Then it
// makes the longest table the part offers (10000 rows from that time), shows
// and copies it, and measures the longest hold of the event loop meanwhile.
// Last, the slowest record there is: an orbit of a = 0.05 au 5000 days on,
// within the step budget by its period but the budget's whole work (some 8 s)
// by its steps; a sky computation asked for it goes 0.2 s into the work,
// and the time it takes to go (as it does when the window closes) is measured.
//
//   QT_QPA_PLATFORM=offscreen mpcorb-position-timing FILE RUNS
//
// Prints years<TAB>50, then once a run direct_s<TAB>SECONDS, hold_s<TAB>SECONDS,
// shown_s<TAB>SECONDS, table_rows<TAB>N, table_s<TAB>SECONDS,
// table_hold_s<TAB>SECONDS and close_s<TAB>SECONDS.
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "fields/picture_field.h"
#include "main_window/main_window.h"
#include "motion/object_motion.h"
#include "motion/sky_place.h"
#include "motion/utc_time.h"
#include "position/position_table.h"
#include "position/position_window.h"
#include "position/sky_computation.h"
#include "timed_application.h"
#include "window_catalogue.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kYears = 50;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void DeliverUntil(const mpcorb::SkyComputation& sky) {
  while (sky.Computing()) QApplication::processEvents(QEventLoop::AllEvents, 1);
}

// `line` with a circular orbit of a = 0.05 au, its n blank.
std::string SlowestRecord(std::string line) {
  line.resize(std::max<std::size_t>(line.size(), 103), ' ');
  line.replace(70, 9, "0.0000000");
  line.replace(80, 11, std::string(11, ' '));
  line.replace(92, 11, "  0.0500000");
  return line;
}

// The time a sky computation working on the slowest record takes to go.
double ClosingSeconds(const std::string& line, double epochTtJulianDate) {
  auto sky = std::make_unique<mpcorb::SkyComputation>(nullptr);
  sky->AddViewer();
  sky->SetTime(mpcorb::UtcOfTt(epochTtJulianDate + 5000));
  sky->SetRecord(SlowestRecord(line));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  if (!sky->Computing()) std::fputs("mpcorb-position-timing: the slowest record is done\n", stderr);
  const Clock::time_point closing = Clock::now();
  sky.reset();
  return SecondsSince(closing);
}

}  // namespace

int main(int argc, char** argv) {
  mpcorb::bench::TimedApplication application(argc, argv);
  if (argc < 3) {
    std::fputs("usage: mpcorb-position-timing FILE RUNS\n", stderr);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[2]));
  mpcorb::TForm1 form;
  if (!mpcorb::bench::LoadIntoWindow(form, argv[1], "mpcorb-position-timing")) return 1;
  if (form.Records().empty()) {
    std::fputs("mpcorb-position-timing: no record\n", stderr);
    return 1;
  }
  const std::string line(form.Records()[0]);
  mpcorb::MotionOfRecord record = mpcorb::MotionFromRecord(line, mpcorb::MotionModel::kWithPlanets);
  if (!record.motion) {
    std::fprintf(stderr, "mpcorb-position-timing: the first record: %s\n", record.reason.c_str());
    return 1;
  }
  const double epoch = record.motion->ElementsAtEpoch().epochTtJulianDate;
  const mpcorb::UtcInstant far = mpcorb::UtcOfTt(epoch + kYears * 365.25);
  const QString farText = QString::fromStdString(mpcorb::UtcTimeText(far));

  form.show();
  form.ShowRecord(0);
  form.btnPositionClick();
  mpcorb::PositionWindow& part = *form.frmPosition;
  mpcorb::SkyComputation& sky = form.Sky();
  DeliverUntil(sky);
  std::printf("years\t%.0f\n", kYears);

  for (int run = 0; run < runs; ++run) {
    // Alone: a fresh motion integrated to the same time.
    const Clock::time_point direct = Clock::now();
    mpcorb::MotionOfRecord alone =
        mpcorb::MotionFromRecord(line, mpcorb::MotionModel::kWithPlanets);
    const mpcorb::PlaceAt at = mpcorb::SkyPlaceAt(*alone.motion, far, std::nullopt);
    std::printf("direct_s\t%.6f\n", SecondsSince(direct));
    if (!at.place) std::fprintf(stderr, "mpcorb-position-timing: %s\n", at.reason.c_str());

    // Two-body and back drops the integration the worker keeps.
    part.chkTwoBody->setChecked(true);
    DeliverUntil(sky);
    part.chkTwoBody->setChecked(false);
    DeliverUntil(sky);
    part.pfTime->setFocus();
    part.pfTime->setText(farText);
    QApplication::processEvents();
    application.TakeLongest();
    const Clock::time_point typed = Clock::now();
    // The Return from the event loop, as a key press comes.
    QApplication::postEvent(part.pfTime, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return,
                                                       Qt::NoModifier, QStringLiteral("\r")));
    QApplication::processEvents();
    DeliverUntil(sky);
    const double shown = SecondsSince(typed);
    std::printf("hold_s\t%.6f\nshown_s\t%.6f\n", application.TakeLongest(), shown);
    if (part.pfRA->text().isEmpty()) std::fputs("mpcorb-position-timing: no RA shown\n", stderr);
    // Back at the epoch for the next run, whose time then lies 50 years away again.
    part.NowClick();
    DeliverUntil(sky);

    // The longest table, hourly from the far time: made, shown and copied. The
    // rows box takes more than a table has, which then has its most.
    mpcorb::PositionTable& table = *part.table;
    table.pfFrom->setText(farText);
    table.spnRows->setValue(table.spnRows->maximum());
    QApplication::processEvents();
    application.TakeLongest();
    const Clock::time_point asked = Clock::now();
    table.btnMake->click();
    while (sky.ComputingTable()) QApplication::processEvents(QEventLoop::AllEvents, 1);
    QApplication::processEvents();
    table.btnCopy->click();
    const double made = SecondsSince(asked);
    std::printf("table_rows\t%d\ntable_s\t%.6f\ntable_hold_s\t%.6f\n",
                table.tblPlaces->model()->rowCount(), made, application.TakeLongest());
    std::printf("close_s\t%.6f\n", ClosingSeconds(line, epoch));
    std::fflush(stdout);
  }
  return 0;
}
