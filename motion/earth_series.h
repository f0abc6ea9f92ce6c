#pragma once

#include <array>
#include <unordered_map>

#include "motion/orbital_elements.h"

// The Earth's place as an integration asks for it, at every evaluation of the
// force: eraEpv00 costs some 30 us a call, four times the rest of an
// evaluation, while over 16 days the Earth's path is a series of 13 terms.
namespace mpcorb {

// The Earth's heliocentric ecliptic J2000 state at TT Julian dates, from
// eraEpv00: called directly until a block of 16 days (counted from J2000) has
// been asked for as often as a fit costs, then from a Chebyshev series of
// degree 12 fitted to 13 calls in the block, within 8 m and 2 mm/s of the
// direct value (measured 1900-2100), so that a close approach, which asks
// many times a day, costs 26 calls a block however often it asks, and an
// object far from the Earth, which asks less than once a day, no more. The
// value at a time depends on the times asked before it, so one integration,
// whose times follow from its start alone, uses one. Not thread-safe.
class EarthSeries {
 public:
  HeliocentricState At(double ttJulianDate);

 private:
  static constexpr int kTerms = 13;
  struct Block {
    int directCalls = 0;
    bool fitted = false;
    std::array<std::array<double, kTerms>, 3> coefficients{};  // x, y, z, ICRS
  };
  void Fit(Block& block, double startTtJulianDate);
  std::unordered_map<long, Block> blocks_;
};

}  // namespace mpcorb
