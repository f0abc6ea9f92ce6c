// What the sky of every record costs: loading the catalogue, reading its
// elements into arrays, the sweep with each kernel this processor runs, a list
// of what is up (V < 18, altitude above 20 degrees, elongation above 60
// degrees, sorted by V) and a new time over the same arrays; against today's
// one-object place, timed over a sample of the records. Prints NAME<TAB>VALUE
// lines, one set a run:
//   mpcorb-sky-timing CATALOGUE RUNS THREADS
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "catalogue/memory_budget.h"
#include "motion/object_motion.h"
#include "motion/sky_place.h"
#include "motion/sky_sweep.h"

namespace mpcorb::bench {
namespace {

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

const Site kPachon{-70.7365, -30.2406, 2715};

SkyFields ListFields() {
  SkyFields fields;
  for (const SkyField field : {SkyField::kMagnitudeV, SkyField::kAltitude, SkyField::kElongation})
    fields.set(static_cast<std::size_t>(field));
  return fields;
}

// The list: the objects that pass, sorted by V. Returns how many pass.
std::size_t UpTonight(const SkyColumns& columns, std::vector<std::uint32_t>& order) {
  const auto& v = columns[SkyField::kMagnitudeV];
  const auto& altitude = columns[SkyField::kAltitude];
  const auto& elongation = columns[SkyField::kElongation];
  order.clear();
  for (std::uint32_t k = 0; k < v.size(); ++k) {
    if (v[k] < 18 && altitude[k] > 20 && elongation[k] > 60) order.push_back(k);
  }
  std::sort(order.begin(), order.end(),
            [&](std::uint32_t a, std::uint32_t b) { return v[a] < v[b]; });
  return order.size();
}

}  // namespace
}  // namespace mpcorb::bench

int main(int argc, char** argv) {
  using namespace mpcorb;
  using namespace mpcorb::bench;
  if (argc != 4) {
    std::fprintf(stderr, "usage: mpcorb-sky-timing CATALOGUE RUNS THREADS\n");
    return 2;
  }
  const int runs = std::atoi(argv[2]);
  const unsigned threads = static_cast<unsigned>(std::atoi(argv[3]));
  const UtcInstant first = *ReadUtcTime("2026-12-26 03:00:00");
  const UtcInstant later = *ReadUtcTime("2026-12-27 03:00:00");
  std::vector<std::uint32_t> order;
  for (int run = 0; run < runs; ++run) {
    Clock::time_point start = Clock::now();
    MemoryBudget budget(AvailableMemory());
    const RecordList records = LoadCatalogue(argv[1], budget);
    std::printf("load_s\t%.6f\n", SecondsSince(start));

    start = Clock::now();
    const SweepElements elements = SweepElements::FromRecords(records, threads);
    const double elementsSeconds = SecondsSince(start);
    SkyColumns columns;
    const Clock::time_point sweepStart = Clock::now();
    SweepSky(elements, *SweepFrameAt(first, kPachon).frame, ListFields(), columns, nullptr,
             BestSweepKernel(), threads);
    const double sweepSeconds = SecondsSince(sweepStart);
    const Clock::time_point listStart = Clock::now();
    const std::size_t passing = UpTonight(columns, order);
    std::printf("elements_s\t%.6f\nsweep_s\t%.6f\nfilter_sort_s\t%.6f\nfirst_list_s\t%.6f\n",
                elementsSeconds, sweepSeconds, SecondsSince(listStart), SecondsSince(start));
    std::printf("passing\t%zu\n", passing);

    start = Clock::now();
    SweepSky(elements, *SweepFrameAt(later, kPachon).frame, ListFields(), columns, nullptr,
             BestSweepKernel(), threads);
    UpTonight(columns, order);
    std::printf("new_time_s\t%.6f\n", SecondsSince(start));

    // Every field, with each kernel.
    const char* names[] = {"baseline", "x86_64_v3", "x86_64_v4"};
    for (const SweepKernel kernel :
         {SweepKernel::kBaseline, SweepKernel::kX86_64V3, SweepKernel::kX86_64V4}) {
      if (!Supports(kernel)) continue;
      start = Clock::now();
      SweepSky(elements, *SweepFrameAt(first, kPachon).frame, AllSkyFields(), columns, nullptr,
               kernel, threads);
      std::printf("sweep_all_%s_s\t%.6f\n", names[static_cast<int>(kernel)], SecondsSince(start));
    }
    // What skyfield's vectorised two-body gives, on one core: the place from
    // the Earth's centre, elongation, phase and V, no site.
    SkyFields geocentric;
    for (const SkyField field : {SkyField::kMagnitudeV, SkyField::kRa, SkyField::kDec,
                                 SkyField::kDelta, SkyField::kSunDistance, SkyField::kElongation,
                                 SkyField::kPhaseAngle})
      geocentric.set(static_cast<std::size_t>(field));
    start = Clock::now();
    SweepSky(elements, *SweepFrameAt(first, std::nullopt).frame, geocentric, columns, nullptr,
             BestSweepKernel(), 1);
    std::printf("sweep_one_core_geocentric_s\t%.6f\n", SecondsSince(start));
    SweepSky(elements, *SweepFrameAt(first, kPachon).frame, ListFields(), columns, nullptr,
             BestSweepKernel(), threads);
    std::printf("arrays_bytes\t%zu\n", elements.MemoryBytes() + columns.MemoryBytes());

    // Today's one-object path (two-body, from the site) over every 1000th
    // record, scaled to the catalogue.
    start = Clock::now();
    std::size_t placed = 0;
    const std::size_t stride = 1000;
    for (std::size_t k = 0; k < records.size(); k += stride) {
      MotionOfRecord motion = MotionFromRecord(records[k], MotionModel::kTwoBody);
      if (motion.motion) placed += SkyPlaceAt(*motion.motion, first, kPachon).place.has_value();
    }
    const double sampled = SecondsSince(start);
    std::printf("one_object_path_s\t%.6f\n",
                sampled * double(records.size()) / double((records.size() + stride - 1) / stride));
    std::printf("records\t%zu\nplaced_sample\t%zu\n", records.size(), placed);
    std::fflush(stdout);
  }
  return 0;
}
