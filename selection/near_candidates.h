#pragma once

#include <cstdint>
#include <vector>

#include "decoding/record_list.h"
#include "motion/sweep_elements.h"
#include "motion/sweep_kernel.h"
#include "selection/catalogue_sky.h"

// Which objects a near search must integrate. Two-body motion misses by arc
// minutes within months of the epoch and by degrees after an encounter, so the
// sweep's two-body places only choose the candidates, each within the radius
// and a margin of its own, and each candidate's integrated place decides.
//
// The margin of an object dt days from its epoch and delta au away:
//   kNearMarginLaw dt^2 / delta degrees (plus kNearMarginFloorDeg)
// three times the largest two-body error measured on the real excerpts of
// near-Earth and distant objects, where no planet came near (the error grows
// with dt^2, the pull of the planets being all but constant over months; as
// an angle it shrinks with the distance). A planet that comes near changes an
// orbit beyond any such law. For an object whose perihelion lies within 1.3 au
// (it may pass the Earth), each pass of its two-body path within 0.25 au of the
// Earth between its epoch and the time, sampled every kEncounterStepDays (a
// pass within 0.2 au, at no more than 0.05 au, some 87 km/s, a day, is never
// missed), is weighed: where its deflection can carry the object farther by
// the time than the share of the margin its two-body error leaves, the object
// is a candidate wherever it is (near_candidates.cpp, PassMatters).
namespace mpcorb {

inline constexpr double kNearMarginLaw = 1.2e-5;  // degrees au / day^2
// The law holds, measured, within 3 years of the epoch (bench/near_margin.cpp:
// every object of the near-Earth excerpt within it from 18 days to 3 years
// either side, the largest two-body error 0.8 of the margin); 4 years back one
// object's error is 1.14 of it. Beyond, every object is a candidate.
inline constexpr double kNearMarginLawDays = 1096;
inline constexpr double kNearMarginFloorDeg = 1e-3;  // the light time's and the rounding's share
inline constexpr double kEncounterPerihelionAu = 1.3;
inline constexpr double kEncounterDistanceAu = 0.2;
inline constexpr double kFastestApproachAuPerDay = 0.05;
inline constexpr double kEncounterStepDays = 2;

// The place a near search measures from, and its radius, in degrees (ICRS).
struct NearPlace {
  double raDeg = 0, decDeg = 0, radiusDeg = 0;
};

// Why an object must be integrated: its two-body place lies within the radius
// and its margin, its two-body path passed the Earth, or its epoch lies
// farther from the time than the margin's law holds.
enum class NearCandidacy : std::uint8_t { kWithinMargin, kCameNearTheEarth, kFarFromItsEpoch };

struct NearCandidate {
  std::uint32_t record = 0;
  NearCandidacy why = NearCandidacy::kWithinMargin;
};

// The candidates among `records` (whose arrays are `elements`) for `place` at
// the frame's time, in catalogue order, found on `threads` threads. `earth`
// keeps the Earth's path that the encounter test samples, for later searches
// at the same time. Throws std::bad_alloc where memory runs out.
std::vector<NearCandidate> FindNearCandidates(const RecordList& records,
                                              const SweepElements& elements,
                                              const SweepFrame& frame, const NearPlace& place,
                                              IntegratedPlaces& earth, unsigned threads);

}  // namespace mpcorb
