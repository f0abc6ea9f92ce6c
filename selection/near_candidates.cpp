#include "selection/near_candidates.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <memory>

#include "astronomy/epoch.h"
#include "motion/ecliptic_frame.h"
#include "motion/orbital_elements.h"
#include "motion/sky_sweep.h"
#include "selection/near_angle.h"
#include "selection/parallel_ranges.h"
#include "text/text.h"

namespace mpcorb {
namespace {

// The Earth's fastest heliocentric motion, at perihelion (30.3 km/s), and
// the Moon's swing of it.
constexpr double kEarthFastestAuPerDay = 0.0176;

// The Earth every kEncounterStepDays over [first, last] (TT), from a grid that
// ends at the time itself.
void FindTheEarth(IntegratedPlaces& places, double first, double last, double tt,
                  unsigned threads) {
  std::call_once(places.earthFound, [&] {
    const double start = tt - kEncounterStepDays * std::ceil((tt - first) / kEncounterStepDays);
    const auto steps =
        static_cast<std::size_t>(std::floor((last + kEncounterStepDays - start) /
                                            kEncounterStepDays)) + 1;
    places.firstEarthTt = start;
    places.earthEveryStep.resize(steps);
    ForEachRange(steps, threads, [&](std::size_t, std::size_t begin, std::size_t end) {
      for (std::size_t step = begin; step < end; ++step)
        places.earthEveryStep[step] =
            EarthHeliocentricIcrs(start + static_cast<double>(step) * kEncounterStepDays);
    });
  });
}

// Whether the two-body path of object k came within the encounter distance,
// and the step's worth of approach, of the Earth at a step of the grid between
// `epoch` and tt. A step at distance D from the Earth is followed by none
// nearer than D less the steps' worth of the fastest the two can close, so
// the steps between are passed over: the answer is that of every step.
bool CameNearTheEarth(const SweepInput& in, std::size_t k, double epoch, double tt,
                      double commonEpoch, const IntegratedPlaces& places) {
  const double threshold = kEncounterDistanceAu + kFastestApproachAuPerDay * kEncounterStepDays / 2;
  const double e = in.eccentricity[k], n = in.meanMotionRadPerDay[k];
  const Vector3 pa{in.pax[k], in.pay[k], in.paz[k]}, qb{in.qbx[k], in.qby[k], in.qbz[k]};
  // The speed at perihelion, n a sqrt((1 + e) / (1 - e)).
  const double closing =
      n * Length(pa) * std::sqrt((1 + e) / (1 - e)) + kEarthFastestAuPerDay;
  const double stepsPerAu = 1 / (closing * kEncounterStepDays);
  const double from = std::min(epoch, tt), to = std::max(epoch, tt);
  const auto steps = static_cast<std::ptrdiff_t>(places.earthEveryStep.size());
  auto step =
      static_cast<std::ptrdiff_t>(std::floor((from - places.firstEarthTt) / kEncounterStepDays));
  for (step = std::max<std::ptrdiff_t>(step, 0); step < steps;) {
    const double at = places.firstEarthTt + static_cast<double>(step) * kEncounterStepDays;
    if (at > to + kEncounterStepDays) break;
    const double E = SolveKepler(in.meanAnomalyRad[k] + n * (at - commonEpoch), e);
    const Vector3 object = (std::cos(E) - e) * pa + std::sin(E) * qb;
    const double distance =
        Length(object - places.earthEveryStep[static_cast<std::size_t>(step)]);
    if (distance < threshold) return true;
    step += std::max<std::ptrdiff_t>(
        1, static_cast<std::ptrdiff_t>(std::floor((distance - threshold) * stepsPerAu)));
  }
  return false;
}

// The candidates among the records [begin, end), in order.
void CandidatesIn(const RecordList& records, const SweepElements& elements,
                  const SweepFrame& frame, const NearPlace& place, IntegratedPlaces& earth,
                  std::size_t begin, std::size_t end, std::vector<NearCandidate>& found) {
  const SweepInput in = elements.Input();
  const SweepBlockFunction sweep = SweepBlockOf(BestSweepKernel());
  const auto block = std::make_unique<SweepBlockOutput>();
  const Vector3 centre = UnitVector(place.raDeg, place.decDeg);
  const double commonEpoch = kSweepCommonEpochTtJulianDate;
  for (std::size_t first = begin; first < end; first += kSweepBlockSize) {
    const std::size_t count = std::min(kSweepBlockSize, end - first);
    sweep(frame, in, first, count, *block);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t k = first + i;
      const double raDeg = block->raDeg[i], decDeg = block->decDeg[i];
      if (std::isnan(raDeg)) continue;
      const auto epochDay = PackedEpochDayNumber(Trim(Columns(records[k], 21, 5)));
      if (!epochDay) continue;
      const double epoch = DayNumberToJulianDate(*epochDay);
      const double days = std::abs(frame.ttJulianDate - epoch);
      const double margin = kNearMarginLaw * days * days / block->deltaAu[i] + kNearMarginFloorDeg;
      const auto record = static_cast<std::uint32_t>(k);
      if (AngleDeg(centre, UnitVector(raDeg, decDeg)) <= place.radiusDeg + margin) {
        found.push_back({record, NearCandidacy::kWithinMargin});
        continue;
      }
      const double a =
          std::sqrt(in.pax[k] * in.pax[k] + in.pay[k] * in.pay[k] + in.paz[k] * in.paz[k]);
      if (a * (1 - in.eccentricity[k]) >= kEncounterPerihelionAu) continue;
      if (CameNearTheEarth(in, k, epoch, frame.ttJulianDate, commonEpoch, earth))
        found.push_back({record, NearCandidacy::kCameNearTheEarth});
    }
  }
}

}  // namespace

std::vector<NearCandidate> FindNearCandidates(const RecordList& records,
                                              const SweepElements& elements,
                                              const SweepFrame& frame, const NearPlace& place,
                                              IntegratedPlaces& earth, unsigned threads) {
  const std::size_t parts = std::max(1u, threads);
  // The grid spans every epoch and the time itself (0 where no record is placeable).
  const double tt = frame.ttJulianDate;
  const bool placeable = elements.EarliestEpochTtJulianDate() != 0;
  FindTheEarth(earth, placeable ? std::min(elements.EarliestEpochTtJulianDate(), tt) : tt,
               placeable ? std::max(elements.LatestEpochTtJulianDate(), tt) : tt, tt, threads);
  std::vector<std::vector<NearCandidate>> found(parts);
  std::atomic<bool> outOfMemory = false;
  ForEachRange(records.size(), parts, [&](std::size_t part, std::size_t begin, std::size_t end) {
    try {
      CandidatesIn(records, elements, frame, place, earth, begin, end, found[part]);
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    }
  });
  if (outOfMemory) throw std::bad_alloc();
  std::vector<NearCandidate> candidates;
  for (const auto& part : found) candidates.insert(candidates.end(), part.begin(), part.end());
  return candidates;
}

}  // namespace mpcorb
