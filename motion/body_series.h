#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>

#include "motion/planets.h"

// The pulling bodies as an integration asks for them, at every evaluation of
// the force: eraPlan94 for seven planets, eraEpv00 and eraMoon98 cost some
// 45 us together, fifty times the rest of an evaluation, while over 8 days
// each body's path is a Chebyshev series of 13 terms (over 16, the Moon's
// was 1 km off).
namespace mpcorb {

// The heliocentric ecliptic J2000 states of the pulling bodies (planets.h) at
// TT Julian dates, from one table for the whole program: a block of 8 days
// (counted from J2000) is fitted the first time any integration asks for it,
// to the direct values at its 13 Chebyshev nodes (the Moon's about the
// Earth), and serves every integration after it, on any thread. So a state
// does not depend on what was asked before, and an object's integration costs
// no call of ERFA outside the blocks' fits. Within 0.9 m of the direct places
// 1900-2100 (mpcorb-body-series-error, bench/body_series_error.cpp, measures
// every body there), and within 3.2 mm/s of the Earth's and the Moon's
// velocities. The planets' velocities are the rates of their places, which
// eraPlan94's own miss by up to 36 m/s; they only set the steps of a close
// approach. Beyond 1899-2101 the direct values are served.
class BodySeries {
 public:
  // The one table.
  static BodySeries& Shared();

  // The states; the positions alone, which the force needs at every
  // evaluation where the velocities only set the steps of a close approach.
  // Throw std::bad_alloc where a block cannot be kept.
  using States = std::array<HeliocentricState, kPullingBodyCount>;
  States At(double ttJulianDate);
  std::array<Vector3, kPullingBodyCount> PositionsAt(double ttJulianDate);

  static constexpr double kBlockDays = 8;
  static constexpr int kTerms = 13;

 private:
  BodySeries();
  // Coefficients by term, then by body and axis (ecliptic x, y, z), so that
  // each term adds to every coordinate in one loop the compiler vectorises
  // (at -O2 only where the count is a multiple of the vector's: one spare).
  static constexpr int kCoordinates = 3 * kPullingBodyCount + 1;
  using Block = std::array<std::array<double, kCoordinates>, kTerms>;
  static std::unique_ptr<const Block> Fit(double startTtJulianDate);
  // The block that holds a date, its start and the date as x in [-1, 1];
  // none beyond the years served.
  struct Held {
    const Block* block = nullptr;
    double x = 0;
  };
  Held BlockAt(double ttJulianDate);
  // The series' coordinates at x, the Moon's about the Earth, by `terms`.
  static std::array<double, kCoordinates> Sum(const Block& block,
                                              const std::array<double, kTerms>& terms);

  long firstBlock_ = 0;
  std::size_t blockCount_ = 0;
  std::unique_ptr<std::once_flag[]> fitted_;
  std::unique_ptr<std::unique_ptr<const Block>[]> blocks_;
};

}  // namespace mpcorb
