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

  // Throws std::bad_alloc where a block cannot be kept.
  std::array<HeliocentricState, kPullingBodyCount> At(double ttJulianDate);

  static constexpr double kBlockDays = 8;
  static constexpr int kTerms = 13;

 private:
  BodySeries();
  // Coefficients by body, axis (ecliptic x, y, z) and term.
  using Block = std::array<std::array<std::array<double, kTerms>, 3>, kPullingBodyCount>;
  static std::unique_ptr<const Block> Fit(double startTtJulianDate);

  long firstBlock_ = 0;
  std::size_t blockCount_ = 0;
  std::unique_ptr<std::once_flag[]> fitted_;
  std::unique_ptr<std::unique_ptr<const Block>[]> blocks_;
};

}  // namespace mpcorb
