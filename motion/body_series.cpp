#include "motion/body_series.h"

#include <cmath>
#include <numbers>

namespace mpcorb {
namespace {

constexpr double kJ2000 = 2451545.0;
// The years served, with two blocks to spare on each side for the steps that
// end beyond a time: 1899-12-31 and 2101-01-01, TT.
constexpr double kFirstServedTt = 2415019.5 - 2 * BodySeries::kBlockDays;
constexpr double kLastServedTt = 2488434.5 + 2 * BodySeries::kBlockDays;
constexpr int kEarth = static_cast<int>(Planet::kEarth);

long BlockOf(double ttJulianDate) {
  return static_cast<long>(std::floor((ttJulianDate - kJ2000) / BodySeries::kBlockDays));
}

}  // namespace

BodySeries& BodySeries::Shared() {
  static BodySeries series;
  return series;
}

BodySeries::BodySeries()
    : firstBlock_(BlockOf(kFirstServedTt)),
      blockCount_(static_cast<std::size_t>(BlockOf(kLastServedTt) - firstBlock_ + 1)),
      fitted_(std::make_unique<std::once_flag[]>(blockCount_)),
      blocks_(std::make_unique<std::unique_ptr<const Block>[]>(blockCount_)) {}

std::unique_ptr<const BodySeries::Block> BodySeries::Fit(double startTtJulianDate) {
  // The direct values at the Chebyshev nodes of the block, the Moon's less the
  // Earth's, and the coefficients of the series that pass through them.
  std::array<std::array<Vector3, kPullingBodyCount>, kTerms> samples;
  for (int k = 0; k < kTerms; ++k) {
    const double x = std::cos(std::numbers::pi * (k + 0.5) / kTerms);
    const auto states = PullingBodyStates(startTtJulianDate + 0.5 * kBlockDays * (x + 1));
    for (int body = 0; body < kPullingBodyCount; ++body) samples[k][body] = states[body].positionAu;
    samples[k][kMoon] -= states[kEarth].positionAu;
  }
  auto block = std::make_unique<Block>();
  for (int body = 0; body < kPullingBodyCount; ++body) {
    for (int j = 0; j < kTerms; ++j) {
      Vector3 sum;
      for (int k = 0; k < kTerms; ++k)
        sum += samples[k][body] * std::cos(std::numbers::pi * j * (k + 0.5) / kTerms);
      sum *= (j == 0 ? 1.0 : 2.0) / kTerms;
      (*block)[body][0][j] = sum.x;
      (*block)[body][1][j] = sum.y;
      (*block)[body][2][j] = sum.z;
    }
  }
  return block;
}

std::array<HeliocentricState, kPullingBodyCount> BodySeries::At(double ttJulianDate) {
  const long index = BlockOf(ttJulianDate);
  if (!(ttJulianDate >= kFirstServedTt && ttJulianDate <= kLastServedTt))
    return PullingBodyStates(ttJulianDate);
  const auto slot = static_cast<std::size_t>(index - firstBlock_);
  const double start = kJ2000 + static_cast<double>(index) * kBlockDays;
  std::call_once(fitted_[slot], [&] { blocks_[slot] = Fit(start); });
  const Block& block = *blocks_[slot];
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
  std::array<HeliocentricState, kPullingBodyCount> states;
  for (int body = 0; body < kPullingBodyCount; ++body) {
    double position[3] = {0, 0, 0}, velocity[3] = {0, 0, 0};
    for (int axis = 0; axis < 3; ++axis) {
      for (int j = 0; j < kTerms; ++j) {
        position[axis] += block[body][axis][j] * t[j];
        velocity[axis] += block[body][axis][j] * dt[j];
      }
      velocity[axis] *= 2 / kBlockDays;
    }
    states[body] = {ttJulianDate,
                    {position[0], position[1], position[2]},
                    {velocity[0], velocity[1], velocity[2]}};
  }
  states[kMoon].positionAu += states[kEarth].positionAu;
  states[kMoon].velocityAuPerDay += states[kEarth].velocityAuPerDay;
  return states;
}

}  // namespace mpcorb
