#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>

#include "motion/planets.h"

// The pulling bodies as an integration asks for them, at every evaluation of
// the force: eraPlan94 for seven planets, eraEpv00 and eraMoon98 cost some
// 60 us together (eraEpv00 49 of them), a hundred times the rest of an
// evaluation, while over days or weeks each body's path is a Chebyshev series
// of 13 terms.
namespace mpcorb {

// The heliocentric ecliptic J2000 states of the pulling bodies (planets.h) at
// TT Julian dates, from tables for the whole program, each block fitted the
// first time any integration asks for it, to the direct values at its 13
// Chebyshev nodes, and serving every integration after it, on any thread: so a
// state does not depend on what was asked before, and an integration costs no
// call of ERFA beyond the blocks' fits. Venus to Neptune in blocks of 32 days;
// the Earth in blocks of 16, where eraEpv00's 49 us a call make the most of a
// fit's cost; Mercury and the Moon about the Earth in blocks of 8 (over 16 the
// Moon's was 1 km off). So a fit costs some 50 us a day served, no more than
// one long integration's direct calls (20-day steps, 13 evaluations each).
// Within 1.6 m of the direct places 1900-2100, the Earth and the Moon within
// 7.7 m (mpcorb-body-series-error, bench/body_series_error.cpp, measures every
// body there), and within 5 mm/s of the Earth's and the Moon's velocities. The
// planets' velocities are the rates of their places, which eraPlan94's own miss
// by up to 36 m/s; they only set the steps of a close approach. Beyond
// 1899-2101 the direct values are served.
class BodySeries {
 public:
  // The tables.
  static BodySeries& Shared();

  // The states; the positions alone, which the force needs at every
  // evaluation where the velocities only set the steps of a close approach.
  // Throw std::bad_alloc where a block cannot be kept.
  using States = std::array<HeliocentricState, kPullingBodyCount>;
  States At(double ttJulianDate);
  std::array<Vector3, kPullingBodyCount> PositionsAt(double ttJulianDate);

  static constexpr int kTerms = 13;
  // The shorter blocks' length; the longer ones' is a multiple of it, both
  // counted from J2000.
  static constexpr double kShortBlockDays = 8;

 private:
  BodySeries();

  // One table of blocks: coefficients by term, then by coordinate (x, y, z of
  // each body), so that each term adds to every coordinate in one loop the
  // compiler vectorises (at -O2 only where the count is a multiple of the
  // vector's: spares at the end).
  template <int kCoordinates>
  class Table {
   public:
    using Block = std::array<std::array<double, kCoordinates>, kTerms>;
    using Coordinates = std::array<double, kCoordinates>;
    Table(double blockDays, Coordinates (*direct)(double ttJulianDate));
    // The block that holds a date, fitted where it is not yet, and the date as
    // x in [-1, 1] there; none beyond the years served.
    struct Held {
      const Block* block = nullptr;
      double x = 0;
    };
    Held BlockAt(double ttJulianDate);
    // The coordinates at x by `terms`: T_j(x) for places, their derivatives
    // for rates (per unit of x).
    static Coordinates Sum(const Block& block, const std::array<double, kTerms>& terms);
    double BlockDays() const { return blockDays_; }

   private:
    const double blockDays_;
    Coordinates (*const direct_)(double);
    long firstBlock_ = 0;
    std::size_t blockCount_ = 0;
    std::unique_ptr<std::once_flag[]> fitted_;
    std::unique_ptr<std::unique_ptr<const Block>[]> blocks_;
  };

  Table<18> slow_;  // Venus, Mars, Jupiter, Saturn, Uranus, Neptune
  Table<4> earth_;  // the Earth, and a spare
  Table<6> fast_;   // Mercury, the Moon about the Earth
};

}  // namespace mpcorb
