// mpcorb-suggestion-timing: whether the suggestions under Search for hold up
// typing. Loads FILE into the window (offscreen) and, once a run, types each
// TEXT into pfSearch a key at a time, 50 ms apart as a quick typist's keys
// come; it measures the longest time one event held the event loop, from the
// first key press until the list is complete, and the time from the last key
// press until the list is complete. In the same run it times a name search
// that matches nothing, the full scan the figures are set against.
//
//   QT_QPA_PLATFORM=offscreen mpcorb-suggestion-timing FILE RUNS TEXT...
//
// Prints lines<TAB>N, then once a run name_search_s<TAB>SECONDS and, for the
// N-th TEXT, hold_s.N<TAB>SECONDS and complete_s.N<TAB>SECONDS.
#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalogue/record_search.h"
#include "comparison/locale_name_comparison.h"
#include "fields/picture_field.h"
#include "main_window/main_window.h"
#include "main_window/search_suggestions.h"
#include "timed_application.h"
#include "window_catalogue.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void PressKey(QWidget& field, QChar typed) {
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(typed));
  QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(typed));
  QApplication::sendEvent(&field, &press);
  QApplication::sendEvent(&field, &release);
}

void DeliverEventsFor(std::chrono::milliseconds span) {
  const Clock::time_point end = Clock::now() + span;
  while (Clock::now() < end) QApplication::processEvents(QEventLoop::AllEvents, 1);
}

struct Typed {
  double hold = 0;      // seconds
  double complete = 0;  // seconds
};

Typed TypeText(mpcorb::bench::TimedApplication& application, mpcorb::TForm1& form,
               const QString& text) {
  form.pfSearch->clear();
  form.Suggestions().Close();
  QApplication::processEvents();
  application.TakeLongest();
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (i > 0) DeliverEventsFor(std::chrono::milliseconds(50));
    PressKey(*form.pfSearch, text[i]);
  }
  const Clock::time_point lastKey = Clock::now();
  while (form.Suggestions().Scanning()) QApplication::processEvents();
  Typed typed;
  typed.complete = SecondsSince(lastKey);
  typed.hold = application.TakeLongest();
  return typed;
}

}  // namespace

int main(int argc, char** argv) {
  mpcorb::bench::TimedApplication application(argc, argv);
  if (argc < 4) {
    std::fputs("usage: mpcorb-suggestion-timing FILE RUNS TEXT...\n", stderr);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[2]));

  mpcorb::TForm1 form;
  if (!mpcorb::bench::LoadIntoWindow(form, argv[1], "mpcorb-suggestion-timing")) return 1;
  std::printf("lines\t%zu\n", form.Records().size());
  form.show();
  form.activateWindow();
  form.pfSearch->setFocus();
  QApplication::processEvents();
  const mpcorb::NameComparison namesEqual = mpcorb::MakeLocaleNameComparison(QLocale::system());

  for (int run = 0; run < runs; ++run) {
    const Clock::time_point start = Clock::now();
    const bool found = mpcorb::FindRecord(form.Records(), "Nosuchname", namesEqual).has_value();
    std::printf("name_search_s\t%.6f\n", SecondsSince(start));
    if (found) std::fputs("mpcorb-suggestion-timing: Nosuchname matched\n", stderr);
    for (int t = 3; t < argc; ++t) {
      const Typed typed = TypeText(application, form, QString::fromLocal8Bit(argv[t]));
      std::printf("hold_s.%d\t%.6f\ncomplete_s.%d\t%.6f\n", t - 2, typed.hold, t - 2,
                  typed.complete);
    }
    std::fflush(stdout);
  }
  return 0;
}
