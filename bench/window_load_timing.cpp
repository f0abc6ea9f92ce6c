// mpcorb-window-timing: what the window adds to loading. Times, in one program,
// the loader alone and a click on Load in the real window until its status
// reads "Done", in turn, and prints each run's seconds; then, on the record
// the load shows, a click on More until the wider window is repainted.
//
//   QT_QPA_PLATFORM=offscreen mpcorb-window-timing FILE [RUNS]
//
// Prints lines<TAB>N, then loader_s<TAB>SECONDS and window_s<TAB>SECONDS once a
// run, then more_s<TAB>SECONDS once a run. Exits 1 where FILE does not load:
// the window would show its error box and wait for a person.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "catalogue/catalogue_loader.h"
#include "fields/picture_field.h"
#include "main_window/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double TimeLoaderAlone(const std::string& path, std::size_t& lines) {
  const Clock::time_point start = Clock::now();
  mpcorb::MemoryBudget budget(mpcorb::AvailableMemory());
  mpcorb::RecordList records = mpcorb::LoadCatalogue(path, budget);
  const double seconds = SecondsSince(start);
  lines = records.size();
  return seconds;
}

// From the click to the status "Done": the command runs within the click, and
// what it left queued (the repaint of the record shown) is delivered before the
// clock stops. No value where the status does not read "Done" then.
std::optional<double> TimeWindowLoad(mpcorb::TForm1& form) {
  const Clock::time_point start = Clock::now();
  form.btnLoad->click();
  QApplication::processEvents();
  const double seconds = SecondsSince(start);
  if (form.Panel1->text() != QStringLiteral("Done")) return std::nullopt;
  return seconds;
}

// From a click on More to the wider window repainted, the panel filled with
// the record shown; the panel is closed again outside the clock.
double TimeMoreClick(mpcorb::TForm1& form) {
  const Clock::time_point start = Clock::now();
  form.btnMore->click();
  QApplication::processEvents();
  const double seconds = SecondsSince(start);
  form.btnMore->click();
  QApplication::processEvents();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fputs("usage: mpcorb-window-timing FILE [RUNS]\n", stderr);
    return 2;
  }
  const std::string path = argv[1];
  const int runs = argc == 3 ? std::max(1, std::atoi(argv[2])) : 5;

  std::size_t lines = 0;
  try {
    TimeLoaderAlone(path, lines);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "mpcorb-window-timing: %s does not load: %s\n", path.c_str(),
                 failure.what());
    return 1;
  }
  std::printf("lines\t%zu\n", lines);

  mpcorb::TForm1 form;
  form.show();
  form.pfMPCOrb->WriteText(QFile::decodeName(path.c_str()));
  QApplication::processEvents();

  for (int run = 0; run < runs; ++run) {
    // Each load starts with no catalogue in memory, as the window's own does
    // once it has emptied its list.
    form.SetRecords(mpcorb::RecordList());
    std::printf("loader_s\t%.6f\n", TimeLoaderAlone(path, lines));
    const std::optional<double> window = TimeWindowLoad(form);
    if (!window) {
      std::fprintf(stderr, "mpcorb-window-timing: the status reads \"%s\" after Load\n",
                   form.Panel1->text().toLocal8Bit().constData());
      return 1;
    }
    std::printf("window_s\t%.6f\n", *window);
    std::fflush(stdout);
  }
  for (int run = 0; run < runs; ++run) std::printf("more_s\t%.6f\n", TimeMoreClick(form));
  return 0;
}
