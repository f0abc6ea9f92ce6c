// mpcorb-comparison-timing: what making the user locale's name comparison
// costs, as a search pays it before the first name is compared: the table
// learned and checked against the collator. Makes it RUNS times, each from
// nothing.
//
//   mpcorb-comparison-timing RUNS
//
// Prints locale<TAB>NAME (the user locale's), then comparison_s<TAB>SECONDS once
// a run.
#include <QLocale>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "comparison/locale_name_comparison.h"

int main(int argc, char** argv) {
  const int runs = argc == 2 ? std::atoi(argv[1]) : 0;
  if (runs < 1) {
    std::fputs("usage: mpcorb-comparison-timing RUNS\n", stderr);
    return 2;
  }
  const QLocale locale = QLocale::system();
  std::printf("locale\t%s\n", locale.name().toUtf8().constData());
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const mpcorb::NameComparison namesEqual = mpcorb::MakeLocaleNameComparison(locale);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    if (namesEqual("Ceres", "Pallas")) std::fputs("Ceres matched Pallas\n", stderr);
    std::printf("comparison_s\t%.6f\n", seconds.count());
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
