// How the margin and the encounter rule of near (selection/near_candidates.h)
// hold on a catalogue whose records share one epoch: at each of DAYS from it,
// every object's two-body error against its integrated place, as a share of
// its margin, and whether it is a candidate wherever it stands (its two-body
// path passed the Earth as the rule counts, or its epoch is too far). Prints,
// a line for each DAYS,
//   days, objects placed, candidates wherever they stand, left out (two-body
//   error beyond the margin and no such candidate, each also named on
//   standard error: must be 0), the largest share of the margin among the
//   other objects
//   mpcorb-near-margin CATALOGUE DAYS...
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "astronomy/epoch.h"
#include "catalogue/catalogue_loader.h"
#include "catalogue/memory_budget.h"
#include "motion/sky_sweep.h"
#include "selection/near_angle.h"
#include "selection/near_candidates.h"
#include "selection/parallel_ranges.h"
#include "text/text.h"

int main(int argc, char** argv) {
  using namespace mpcorb;
  if (argc < 3) {
    std::fprintf(stderr, "usage: mpcorb-near-margin CATALOGUE DAYS...\n");
    return 2;
  }
  MemoryBudget budget(AvailableMemory());
  const RecordList records = LoadCatalogue(argv[1], budget);
  const SweepElements elements = SweepElements::FromRecords(records, 0);
  const double epoch = elements.LatestEpochTtJulianDate();
  if (epoch != elements.EarliestEpochTtJulianDate()) {
    std::fprintf(stderr, "the records do not share one epoch\n");
    return 2;
  }
  const unsigned threads = DefaultThreads();
  std::printf("days\tplaced\tcandidates_anywhere\tleft_out\tlargest_share_otherwise\n");
  for (int argument = 2; argument < argc; ++argument) {
    const double days = std::atof(argv[argument]);
    // The UTC instant of TT epoch + days, to a second.
    const UtcInstant time{epoch + days - 69.184 / 86400, 0};
    const SweepFrame frame = *SweepFrameAt(time, std::nullopt).frame;
    // A place where no object stands: the candidates are those that are
    // candidates wherever they stand.
    IntegratedPlaces earth;
    const std::vector<NearCandidate> candidates =
        FindNearCandidates(records, elements, frame, {0, -89.99, 1e-9}, earth, threads);
    std::vector<std::uint8_t> anywhere(records.size(), 0);
    for (const NearCandidate& candidate : candidates)
      anywhere[candidate.record] = candidate.why != NearCandidacy::kWithinMargin;
    std::atomic<long> placed = 0, leftOut = 0;
    std::vector<double> largest(threads, 0);
    ForEachRange(
        records.size(), threads, [&](std::size_t part, std::size_t begin, std::size_t end) {
          for (std::size_t k = begin; k < end; ++k) {
            MotionOfRecord integrated = MotionFromRecord(records[k], MotionModel::kWithPlanets);
            MotionOfRecord twoBody = MotionFromRecord(records[k], MotionModel::kTwoBody);
            if (!integrated.motion || !twoBody.motion) continue;
            PlaceAt exact, kepler;
            try {
              exact = SkyPlaceAt(*integrated.motion, time, std::nullopt);
            } catch (...) {
              continue;
            }
            kepler = SkyPlaceAt(*twoBody.motion, time, std::nullopt);
            if (!exact.place || !kepler.place) continue;
            ++placed;
            const double error = AngleDeg(UnitVector(exact.place->raDeg, exact.place->decDeg),
                                          UnitVector(kepler.place->raDeg, kepler.place->decDeg));
            const double margin =
                kNearMarginLaw * days * days / kepler.place->deltaAu + kNearMarginFloorDeg;
            if (anywhere[k]) continue;
            if (error > margin) {
              ++leftOut;
              std::fprintf(stderr,
                           "left out at %.0f days: %.7s, two-body error %.4f deg, margin %.4f\n",
                           days, records[k].data(), error, margin);
            }
            largest[part] = std::max(largest[part], error / margin);
          }
        });
    std::printf("%.0f\t%ld\t%zu\t%ld\t%.3f\n", days, placed.load(), candidates.size(),
                leftOut.load(), *std::max_element(largest.begin(), largest.end()));
  }
  return 0;
}
