// mpcorb-objects-timing: whether the Objects part holds up the window while it
// lists the whole catalogue. Loads FILE into the window (offscreen), opens the
// part and, once a run, applies three conditions, sorts the whole catalogue by
// a column, and scrolls the table to its last row, each from the event loop as
// Return, a header's click and a scroll come; then, from a site, lists the sky
// ("V:..12 alt:20..", the first run reading every record's elements) and the
// same at a time an hour later. It measures the longest time one event held
// the event loop from each step until its list is shown, and the time until
// then.
//
//   QT_QPA_PLATFORM=offscreen mpcorb-objects-timing FILE RUNS
//
// Prints rows<TAB>N once, then once a run apply_hold_s, apply_s, sort_hold_s,
// sort_s, scroll_hold_s, sky_hold_s, sky_s, sky_time_hold_s and sky_time_s,
// each <TAB>SECONDS.
#include <QApplication>
#include <QLineEdit>
#include <QMetaObject>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "main_window/main_window.h"
#include "motion/utc_time.h"
#include "position/local_time.h"
#include "objects/objects_model.h"
#include "objects/objects_window.h"
#include "timed_application.h"
#include "window_catalogue.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Step {
  double hold = 0;  // seconds
  double took = 0;  // seconds
};

// `step` run from the event loop, then the events delivered until the part
// waits for no list and `settle` has passed.
Step Time(mpcorb::bench::TimedApplication& application, mpcorb::ObjectsWindow& objects,
          const std::function<void()>& step, std::chrono::milliseconds settle) {
  application.TakeLongest();
  const Clock::time_point start = Clock::now();
  QMetaObject::invokeMethod(&objects, step, Qt::QueuedConnection);
  QApplication::processEvents(QEventLoop::AllEvents, 1);
  while (objects.Waiting()) QApplication::processEvents(QEventLoop::AllEvents, 1);
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  const Clock::time_point end = Clock::now() + settle;
  while (Clock::now() < end) QApplication::processEvents(QEventLoop::AllEvents, 1);
  return {application.TakeLongest(), took};
}

}  // namespace

int main(int argc, char** argv) {
  mpcorb::bench::TimedApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: mpcorb-objects-timing FILE RUNS\n");
    return 2;
  }
  const int runs = std::atoi(argv[2]);
  mpcorb::TForm1 form;
  if (!mpcorb::bench::LoadIntoWindow(form, argv[1], "mpcorb-objects-timing")) return 1;
  form.show();
  form.btnObjectsClick();
  mpcorb::ObjectsWindow& objects = *form.frmObjects;
  while (objects.Waiting()) QApplication::processEvents(QEventLoop::AllEvents, 1);
  std::printf("rows\t%d\n", objects.Model().rowCount());
  objects.edSite->setText(QStringLiteral("48.14N 11.57E 520m"));
  objects.SiteEntered();
  while (objects.Waiting()) QApplication::processEvents(QEventLoop::AllEvents, 1);
  mpcorb::UtcInstant time = *mpcorb::ReadUtcTime("2026-09-15 22:00");
  for (int run = 0; run < runs; ++run) {
    const Step apply = Time(application, objects, [&objects] {
      objects.edConditions->setText(QStringLiteral("H:..18 e:0.1..0.3 incl:..10"));
      objects.ApplyConditions();
    }, std::chrono::milliseconds(50));
    // Every record, then sorted by H: the largest sort a click asks for.
    Time(application, objects, [&objects] {
      objects.edConditions->clear();
      objects.ApplyConditions();
    }, std::chrono::milliseconds(20));
    const Step sort = Time(application, objects, [&objects] { objects.SortByColumn(1); },
                           std::chrono::milliseconds(50));
    const Step scroll = Time(application, objects, [&objects] {
      objects.tblObjects->scrollToBottom();
    }, std::chrono::milliseconds(100));
    const auto at = [&objects, &time] {
      objects.edTime->setText(mpcorb::TimeFieldText(time));
      objects.TimeEntered();
    };
    Time(application, objects, at, std::chrono::milliseconds(20));
    const Step sky = Time(application, objects, [&objects] {
      objects.edConditions->setText(QStringLiteral("V:..12 alt:20.."));
      objects.ApplyConditions();
    }, std::chrono::milliseconds(50));
    time = mpcorb::AddDays(time, 1.0 / 24);
    const Step skyTime = Time(application, objects, at, std::chrono::milliseconds(50));
    std::printf("apply_hold_s\t%.6f\napply_s\t%.6f\nsort_hold_s\t%.6f\nsort_s\t%.6f\n"
                "scroll_hold_s\t%.6f\nsky_hold_s\t%.6f\nsky_s\t%.6f\nsky_time_hold_s\t%.6f\n"
                "sky_time_s\t%.6f\n",
                apply.hold, apply.took, sort.hold, sort.took, scroll.hold, sky.hold, sky.took,
                skyTime.hold, skyTime.took);
    // The next run sorts afresh.
    Time(application, objects, [&objects] { objects.SortByColumn(0); },
         std::chrono::milliseconds(20));
  }
  std::fflush(stdout);
  return 0;
}
