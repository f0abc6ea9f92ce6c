#include "selection/near_candidates.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>

#include "motion/body_series.h"
#include "motion/ecliptic_frame.h"
#include "motion/orbital_elements.h"
#include "motion/sky_sweep.h"
#include "selection/near_angle.h"
#include "selection/parallel_ranges.h"

namespace mpcorb {
namespace {

// The Earth's fastest heliocentric motion, at perihelion (30.3 km/s), and
// the Moon's swing of it.
constexpr double kEarthFastestAuPerDay = 0.0176;
// The Earth's distances from the Sun, at perihelion and aphelion, with the
// Moon's swing of it and to spare.
constexpr double kEarthNearestSunAu = 0.9832, kEarthFarthestSunAu = 1.0168;
// The pull of the Earth and the Moon together, au^3/day^2.
constexpr double kEarthMoonGm = kSunGmAu3PerDay2 / kSunPerEarthMoonMass;
// The share of a margin that the two-body error measured leaves.
constexpr double kMarginSpare = 2.0 / 3.0;

// How far the two-body path may lie from the integrated one `days` from the
// epoch, as the margin's law bounds it (au, a length at the object).
double TwoBodyErrorAu(double days) { return kNearMarginLaw * days * days * std::numbers::pi / 180; }

// The Earth every kEncounterStepDays over [first, last] (TT), from a grid that
// ends at the time itself.
void FindTheEarth(IntegratedPlaces& places, double first, double last, double tt,
                  unsigned threads) {
  std::call_once(places.earthFound, [&] {
    const double start = tt - kEncounterStepDays * std::ceil((tt - first) / kEncounterStepDays);
    const auto steps = static_cast<std::size_t>(
                           std::floor((last + kEncounterStepDays - start) / kEncounterStepDays)) +
                       1;
    places.firstEarthTt = start;
    places.earthEveryStep.resize(steps);
    ForEachRange(steps, threads, [&](std::size_t, std::size_t begin, std::size_t end) {
      for (std::size_t step = begin; step < end; ++step)
        places.earthEveryStep[step] =
            EarthHeliocentricIcrs(start + static_cast<double>(step) * kEncounterStepDays);
    });
  });
}

// The two-body path of object k, ICRS: the place and velocity at a TT date.
struct TwoBodyPath {
  const SweepInput& in;
  std::size_t k;

  double EccentricAnomaly(double tt) const {
    return SolveKepler(
        in.meanAnomalyRad[k] + in.meanMotionRadPerDay[k] * (tt - kSweepCommonEpochTtJulianDate),
        in.eccentricity[k]);
  }
  Vector3 PlaceAt(double tt) const { return PlaceAtAnomaly(EccentricAnomaly(tt)); }
  Vector3 PlaceAtAnomaly(double E) const {
    return (std::cos(E) - in.eccentricity[k]) * Vector3{in.pax[k], in.pay[k], in.paz[k]} +
           std::sin(E) * Vector3{in.qbx[k], in.qby[k], in.qbz[k]};
  }
  double SemimajorAxisAu() const { return Length(Vector3{in.pax[k], in.pay[k], in.paz[k]}); }

  // From the date t at eccentric anomaly E outside the shell [inner, outer]
  // about the Sun, the days until the path enters it (the part of the orbit
  // within outer is about perihelion, that beyond inner about aphelion);
  // infinite where it never does.
  double DaysIntoShell(double E, double inner, double outer) const {
    const double e = in.eccentricity[k], a = SemimajorAxisAu();
    const double r = a * (1 - e * std::cos(E));
    constexpr double kTurn = 2 * std::numbers::pi;
    double entry = 0;  // E where r = outer on the way in, or r = inner on the way out
    if (r > outer) {
      const double c = (1 - outer / a) / e;
      if (c >= 1) return std::numeric_limits<double>::infinity();
      const double half = std::acos(std::max(c, -1.0));
      entry = -half + kTurn * std::ceil((E + half) / kTurn);
    } else if (r < inner) {
      const double c = (1 - inner / a) / e;
      if (c <= -1) return std::numeric_limits<double>::infinity();
      const double half = std::acos(std::min(c, 1.0));
      entry = half + kTurn * std::ceil((E - half) / kTurn);
    } else {
      return 0;
    }
    return (entry - e * std::sin(entry) - (E - e * std::sin(E))) / in.meanMotionRadPerDay[k];
  }
  Vector3 VelocityAt(double tt) const {
    const double E = EccentricAnomaly(tt);
    const double rate = in.meanMotionRadPerDay[k] / (1 - in.eccentricity[k] * std::cos(E));
    return rate * (-std::sin(E) * Vector3{in.pax[k], in.pay[k], in.paz[k]} +
                   std::cos(E) * Vector3{in.qbx[k], in.qby[k], in.qbz[k]});
  }
};

// Whether the pass of the two-body path nearest the Earth within a step of
// `around` (TT) can move the object at tt beyond what its margin leaves:
// the margin, three times the largest two-body error measured, leaves two
// thirds of itself, S = (2/3) kNearMarginLaw dt^2 (in au, as a length at the
// object's distance), for an encounter's share. A pass at b au with the
// relative speed v turns the velocity by at most dv = min(2 GM / (b v), 2 v)
// (the impulse of a straight pass, the whole of v at most), b being the
// two-body path's distance less the two-body error the law allows by then,
// since the integrated path may pass that much nearer (without it 2012 DA14,
// 10 years before the 2019 epoch, was left out: its two-body path from then
// passes at 0.003 au, the integrated one at 0.0002). T days after it
// the object has moved by 2 dv T directly (a radial dv starts an epicycle
// twice its size along the orbit), and along its orbit by the change of
// its period, 3 (v_pass v_fastest / v_circular^2) dv T at most (a tangential
// dv changes n by 3 v_pass dv / v_circular^2 of itself; the place then drifts
// by that share of the time at up to its fastest speed); during the pass
// itself by dv b / v. The pass matters where that sum exceeds S. Measured on
// every object of the near-Earth excerpt from 18 days to 3 years either side
// of its epoch (bench/near_margin.cpp): none that it leaves out had its
// two-body error beyond the margin.
bool PassMatters(const TwoBodyPath& path, double around, double epoch, double spareAu, double tt) {
  // The nearest point: over two steps the relative path is all but straight,
  // so that three of Newton's steps on the rate of the distance find it.
  const auto earthAt = [](double t) {
    const HeliocentricState earth = BodySeries::Shared().At(t)[static_cast<int>(Planet::kEarth)];
    return std::pair{EclipticToIcrs(earth.positionAu), EclipticToIcrs(earth.velocityAuPerDay)};
  };
  double nearest = around;
  Vector3 apart, closing;
  for (int iteration = 0; iteration < 4; ++iteration) {
    const auto [earthPlace, earthVelocity] = earthAt(nearest);
    apart = path.PlaceAt(nearest) - earthPlace;
    closing = path.VelocityAt(nearest) - earthVelocity;
    if (iteration == 3) break;
    nearest = std::clamp(nearest - Dot(apart, closing) / Dot(closing, closing),
                         around - kEncounterStepDays, around + kEncounterStepDays);
  }
  // The integrated path passes nearer by as much as the two-body error by then.
  const double passAu = std::max(0.0, Length(apart) - TwoBodyErrorAu(nearest - epoch));
  const double relative = Length(closing);
  // min(2 GM / (b v), 2 v), where b may be 0.
  const double turn = passAu > kEarthMoonGm / (relative * relative)
                          ? 2 * kEarthMoonGm / (passAu * relative)
                          : 2 * relative;
  const double e = path.in.eccentricity[path.k];
  const double circular =
      path.in.meanMotionRadPerDay[path.k] *
      Length(Vector3{path.in.pax[path.k], path.in.pay[path.k], path.in.paz[path.k]});
  const double fastest = circular * std::sqrt((1 + e) / (1 - e));
  const double drift = 3 * Length(path.VelocityAt(nearest)) * fastest / (circular * circular) + 2;
  const double after = std::abs(tt - nearest);
  return turn * (drift * after + passAu / relative) > spareAu;
}

// Whether the two-body path of object k passed the Earth in a way that
// matters (PassMatters) between `epoch` and tt: sampled at the steps of the
// grid, a pass being where the path comes within the encounter distance, and
// the step's worth of approach, and nearest there. A step at distance D from
// the Earth is followed by none nearer than D less the steps' worth of the
// fastest the two can close, so the steps between are passed over: the
// answer is that of every step.
bool CameNearTheEarth(const SweepInput& in, std::size_t k, double epoch, double tt,
                      const IntegratedPlaces& places) {
  const double threshold = kEncounterDistanceAu +
                           kFastestApproachAuPerDay * kEncounterStepDays / 2 +
                           TwoBodyErrorAu(tt - epoch);
  const TwoBodyPath path{in, k};
  const double e = in.eccentricity[k];
  // The speed at perihelion, n a sqrt((1 + e) / (1 - e)).
  const double closing = in.meanMotionRadPerDay[k] *
                             Length(Vector3{in.pax[k], in.pay[k], in.paz[k]}) *
                             std::sqrt((1 + e) / (1 - e)) +
                         kEarthFastestAuPerDay;
  const double stepsPerAu = 1 / (closing * kEncounterStepDays);
  const double days = tt - epoch;
  const double spareAu = kMarginSpare * TwoBodyErrorAu(days);
  const double from = std::min(epoch, tt), to = std::max(epoch, tt);
  const auto steps = static_cast<std::ptrdiff_t>(places.earthEveryStep.size());
  const auto timeOf = [&](std::ptrdiff_t step) {
    return places.firstEarthTt + static_cast<double>(step) * kEncounterStepDays;
  };
  const auto distanceAt = [&](std::ptrdiff_t step) {
    return Length(path.PlaceAt(timeOf(step)) -
                  places.earthEveryStep[static_cast<std::size_t>(step)]);
  };
  // Where the path lies farther from the Sun than the Earth ever does by the
  // threshold, or nearer, no step is near the Earth until it enters that shell.
  const double inner = kEarthNearestSunAu - threshold, outer = kEarthFarthestSunAu + threshold;
  auto step =
      static_cast<std::ptrdiff_t>(std::floor((from - places.firstEarthTt) / kEncounterStepDays));
  for (step = std::max<std::ptrdiff_t>(step, 0);
       step < steps && timeOf(step) <= to + kEncounterStepDays;) {
    const double E = path.EccentricAnomaly(timeOf(step));
    double distance =
        Length(path.PlaceAtAnomaly(E) - places.earthEveryStep[static_cast<std::size_t>(step)]);
    if (distance >= threshold) {
      const double outside = std::floor(path.DaysIntoShell(E, inner, outer) / kEncounterStepDays);
      if (!(outside < static_cast<double>(steps))) break;
      step += std::max<std::ptrdiff_t>(
          {1, static_cast<std::ptrdiff_t>(std::floor((distance - threshold) * stepsPerAu)),
           static_cast<std::ptrdiff_t>(outside)});
      continue;
    }
    // On to the nearest step of this pass.
    while (step + 1 < steps) {
      const double next = distanceAt(step + 1);
      if (next >= distance) break;
      distance = next;
      ++step;
    }
    if (PassMatters(path, timeOf(step), epoch, spareAu, tt)) return true;
    ++step;
  }
  return false;
}

// The candidates among the records [begin, end), in order.
void CandidatesIn(const SweepElements& elements, const SweepFrame& frame, const NearPlace& place,
                  IntegratedPlaces& earth, std::size_t begin, std::size_t end,
                  std::vector<NearCandidate>& found) {
  const SweepInput in = elements.Input();
  // Only the place and the distance choose a candidate.
  const SweepFiguresFunction sweep = SweepFiguresOf(BestSweepKernel());
  const auto block = std::make_unique<SweepBlockOutput>();
  const Vector3 centre = UnitVector(place.raDeg, place.decDeg);
  for (std::size_t first = begin; first < end; first += kSweepBlockSize) {
    const std::size_t count = std::min(kSweepBlockSize, end - first);
    sweep(frame, in, first, count, kSweepPlaceAlone, *block);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t k = first + i;
      const double raDeg = block->raDeg[i], decDeg = block->decDeg[i];
      if (std::isnan(raDeg)) continue;
      const double epoch = elements.EpochTtJulianDate(k);
      const double days = std::abs(frame.ttJulianDate - epoch);
      const auto record = static_cast<std::uint32_t>(k);
      if (days > kNearMarginLawDays) {
        found.push_back({record, NearCandidacy::kFarFromItsEpoch});
        continue;
      }
      const double margin = kNearMarginLaw * days * days / block->deltaAu[i] + kNearMarginFloorDeg;
      // Declination alone sets most of the sky apart, without trigonometry.
      const double reach = place.radiusDeg + margin;
      if (std::abs(decDeg - place.decDeg) <= reach &&
          AngleDeg(centre, UnitVector(raDeg, decDeg)) <= reach) {
        found.push_back({record, NearCandidacy::kWithinMargin});
        continue;
      }
      const double a =
          std::sqrt(in.pax[k] * in.pax[k] + in.pay[k] * in.pay[k] + in.paz[k] * in.paz[k]);
      if (a * (1 - in.eccentricity[k]) >= kEncounterPerihelionAu) continue;
      if (CameNearTheEarth(in, k, epoch, frame.ttJulianDate, earth))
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
      CandidatesIn(elements, frame, place, earth, begin, end, found[part]);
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
