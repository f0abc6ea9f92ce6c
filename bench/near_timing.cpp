// Where a near search's time goes: the two-body pass that chooses the
// candidates, how many it chooses and why (within the margin, a two-body path
// that passed the Earth, or an epoch too far from the time for the margin's
// law), from records at the catalogue's common epoch and from those with epochs
// of their own, and what one integration of each kind costs, timed on one
// thread over a sample once the bodies' series are fitted over the years asked
// for (timed apart); then, unless the sample says it would take longer than a
// minute, the whole search as a list makes it. Prints NAME<TAB>VALUE lines:
//   mpcorb-near-timing CATALOGUE TIME RA,DEC,RADIUS THREADS [SAMPLE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "catalogue/c_locale_names.h"
#include "catalogue/catalogue_loader.h"
#include "catalogue/memory_budget.h"
#include "motion/body_series.h"
#include "motion/sky_sweep.h"
#include "selection/catalogue_columns.h"
#include "selection/near_candidates.h"
#include "selection/object_list.h"
#include "selection/sky_fields.h"
#include "text/text.h"

namespace mpcorb::bench {
namespace {

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The epoch most records share (columns 21-25).
std::string CommonEpoch(const RecordList& records) {
  std::map<std::string, std::size_t, std::less<>> counts;
  for (std::size_t k = 0; k < records.size(); ++k)
    ++counts[std::string(Columns(records[k], 21, 5))];
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

}  // namespace
}  // namespace mpcorb::bench

int main(int argc, char** argv) {
  using namespace mpcorb;
  using namespace mpcorb::bench;
  if (argc != 5 && argc != 6) {
    std::fprintf(stderr,
                 "usage: mpcorb-near-timing CATALOGUE TIME RA,DEC,RADIUS THREADS [SAMPLE]\n");
    return 2;
  }
  const std::optional<UtcInstant> time = ReadUtcTime(argv[2]);
  const Reading<NearCondition> near = ReadNear(std::string("near:") + argv[3]);
  if (!time || !near.value) {
    std::fprintf(stderr, "%s\n", time ? near.error.c_str() : "not a time");
    return 2;
  }
  const unsigned threads = static_cast<unsigned>(std::atoi(argv[4]));
  const std::size_t sample = argc == 6 ? static_cast<std::size_t>(std::atol(argv[5])) : 200;

  Clock::time_point start = Clock::now();
  MemoryBudget budget(AvailableMemory());
  const RecordList records = LoadCatalogue(argv[1], budget);
  std::printf("load_s\t%.6f\n", SecondsSince(start));
  CatalogueSky sky(records, threads);
  start = Clock::now();
  const SweepElements& elements = sky.Elements();
  std::printf("elements_s\t%.6f\n", SecondsSince(start));

  const SweepFrame frame = *SweepFrameAt(*time, std::nullopt).frame;
  IntegratedPlaces earth;
  start = Clock::now();
  const std::vector<NearCandidate> candidates =
      FindNearCandidates(records, elements, frame, near.value->place, earth, threads);
  std::printf("candidates_s\t%.6f\n", SecondsSince(start));

  // By why (within the margin, near the Earth, too far from its epoch) and by
  // epoch (the common one or not).
  const std::string common = CommonEpoch(records);
  const char* kKinds[] = {"margin_common_epoch", "margin_own_epoch", "earth_common_epoch",
                          "earth_own_epoch",     "far_common_epoch", "far_own_epoch"};
  std::vector<std::uint32_t> byKind[6];
  for (const NearCandidate& candidate : candidates) {
    const bool own = Columns(records[candidate.record], 21, 5) != common;
    byKind[2 * static_cast<int>(candidate.why) + (own ? 1 : 0)].push_back(candidate.record);
  }
  // The bodies' series over every epoch and the time, fitted once for every
  // integration, apart from the integrations' own cost.
  start = Clock::now();
  const double firstTt = std::min(elements.EarliestEpochTtJulianDate(), frame.ttJulianDate) - 40;
  const double lastTt = std::max(elements.LatestEpochTtJulianDate(), frame.ttJulianDate) + 40;
  for (double tt = firstTt; tt <= lastTt; tt += BodySeries::kShortBlockDays)
    BodySeries::Shared().PositionsAt(tt);
  std::printf("series_fit_s\t%.6f\n", SecondsSince(start));
  double estimatedCoreSeconds = 0;
  for (int kind = 0; kind < 6; ++kind) {
    const std::vector<std::uint32_t>& these = byKind[kind];
    std::printf("candidates_%s\t%zu\n", kKinds[kind], these.size());
    if (these.empty()) continue;
    // Every n-th, so that the sample spans the catalogue.
    const std::size_t every = std::max<std::size_t>(1, these.size() / sample);
    std::size_t timed = 0;
    long evaluations = 0;
    start = Clock::now();
    for (std::size_t i = 0; i < these.size(); i += every, ++timed) {
      MotionOfRecord motion = MotionFromRecord(records[these[i]], MotionModel::kWithPlanets);
      if (!motion.motion) continue;
      SkyPlaceAt(*motion.motion, *time, std::nullopt);
      evaluations += motion.motion->ForceEvaluations();
    }
    const double each = SecondsSince(start) / static_cast<double>(timed);
    std::printf("integration_ms_%s\t%.3f\n", kKinds[kind], each * 1e3);
    std::printf("force_evaluations_%s\t%ld\n", kKinds[kind],
                evaluations / static_cast<long>(timed));
    estimatedCoreSeconds += each * static_cast<double>(these.size());
  }
  std::printf("integrations_estimated_core_s\t%.3f\n", estimatedCoreSeconds);
  if (estimatedCoreSeconds / threads > 60) return 0;

  // The whole search, as catalogue-probe select makes it.
  const FieldsWithSky fields = FieldsAt(sky, *time, std::nullopt, near.value->place);
  const auto conditions =
      ReadConditions(std::vector<std::string>{near.value->range}, fields.fields);
  CatalogueColumns columns(records, threads);
  ListWorkspace workspace;
  std::vector<std::uint32_t> rows;
  start = Clock::now();
  SelectObjects(columns, *conditions.value, {}, CLocaleNamesEqual, workspace, rows);
  std::printf("select_s\t%.6f\nobjects\t%zu\n", SecondsSince(start), rows.size());
  return 0;
}
