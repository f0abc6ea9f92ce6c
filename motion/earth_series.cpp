/*
 * Gives the Earth's heliocentric state from eraEpv00, or from a Chebyshev series once a block of
 * dates has been asked for often enough. At finds the block, counts the direct calls made in it
 * and has Fit replace them with coefficients. Everything is kept in ICRS axes and turned to the
 * ecliptic only on return.
 */
#include "motion/earth_series.h"

#include <erfa.h>

#include <cmath>
#include <numbers>

#include "motion/ecliptic_frame.h"

namespace mpcorb {
namespace {

constexpr double kBlockDays = 16;
constexpr double kJ2000 = 2451545.0;

struct IcrsState {
  Vector3 positionAu, velocityAuPerDay;
};

IcrsState DirectEarth(double ttJulianDate) {
  double heliocentric[2][3], barycentric[2][3];
  // Its time is TDB, which TT serves to 1.7 ms.
  eraEpv00(ttJulianDate, 0.0, heliocentric, barycentric);
  return {{heliocentric[0][0], heliocentric[0][1], heliocentric[0][2]},
          {heliocentric[1][0], heliocentric[1][1], heliocentric[1][2]}};
}

}  // namespace

// Only positions are sampled; At gets velocities by differentiating the series. The fit makes 13
// calls of its own, whatever direct calls came before.
void EarthSeries::Fit(Block& block, double startTtJulianDate) {
  // The samples at the Chebyshev nodes of the block, and the coefficients of
  // the series that passes through them.
  std::array<Vector3, kTerms> samples;
  for (int k = 0; k < kTerms; ++k) {
    const double x = std::cos(std::numbers::pi * (k + 0.5) / kTerms);
    samples[k] = DirectEarth(startTtJulianDate + 0.5 * kBlockDays * (x + 1)).positionAu;
  }
  for (int j = 0; j < kTerms; ++j) {
    Vector3 sum;
    for (int k = 0; k < kTerms; ++k) {
      sum += samples[k] * std::cos(std::numbers::pi * j * (k + 0.5) / kTerms);
    }
    sum *= (j == 0 ? 1.0 : 2.0) / kTerms;
    block.coefficients[0][j] = sum.x;
    block.coefficients[1][j] = sum.y;
    block.coefficients[2][j] = sum.z;
  }
  block.fitted = true;
}

HeliocentricState EarthSeries::At(double ttJulianDate) {
  const long index = static_cast<long>(std::floor((ttJulianDate - kJ2000) / kBlockDays));
  const double start = kJ2000 + static_cast<double>(index) * kBlockDays;
  // A block not seen before is created here, unfitted and with a count of 0.
  Block& block = blocks_[index];
  // Calls 1 to 13 in a block are answered directly; the 14th fits it. Once fitted, the count is no
  // longer touched.
  if (!block.fitted && ++block.directCalls <= kTerms) {
    const IcrsState earth = DirectEarth(ttJulianDate);
    return {ttJulianDate, IcrsToEcliptic(earth.positionAu),
            IcrsToEcliptic(earth.velocityAuPerDay)};
  }
  if (!block.fitted) Fit(block, start);
  // T_j(x) and its derivative j U_{j-1}(x), by their recurrences.
  const double x = 2 * (ttJulianDate - start) / kBlockDays - 1;
  std::array<double, kTerms> t{}, dt{};
  t[0] = 1;
  t[1] = x;
  dt[1] = 1;
  double uBefore = 1, u = 2 * x;  // U_0, U_1
  for (int j = 2; j < kTerms; ++j) {
    t[j] = 2 * x * t[j - 1] - t[j - 2];
    dt[j] = j * u;
    const double next = 2 * x * u - uBefore;
    uBefore = u;
    u = next;
  }
  double position[3] = {0, 0, 0}, velocity[3] = {0, 0, 0};
  for (int axis = 0; axis < 3; ++axis) {
    for (int j = 0; j < kTerms; ++j) {
      position[axis] += block.coefficients[axis][j] * t[j];
      velocity[axis] += block.coefficients[axis][j] * dt[j];
    }
    velocity[axis] *= 2 / kBlockDays;
  }
  return {ttJulianDate, IcrsToEcliptic({position[0], position[1], position[2]}),
          IcrsToEcliptic({velocity[0], velocity[1], velocity[2]})};
}

}  // namespace mpcorb
