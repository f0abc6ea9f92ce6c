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
  for (int j = 0; j < kTerms; ++j) {
    for (int body = 0; body < kPullingBodyCount; ++body) {
      Vector3 sum;
      for (int k = 0; k < kTerms; ++k)
        sum += samples[k][body] * std::cos(std::numbers::pi * j * (k + 0.5) / kTerms);
      sum *= (j == 0 ? 1.0 : 2.0) / kTerms;
      (*block)[j][3 * body] = sum.x;
      (*block)[j][3 * body + 1] = sum.y;
      (*block)[j][3 * body + 2] = sum.z;
    }
  }
  return block;
}

BodySeries::Held BodySeries::BlockAt(double ttJulianDate) {
  if (!(ttJulianDate >= kFirstServedTt && ttJulianDate <= kLastServedTt)) return {};
  const long index = BlockOf(ttJulianDate);
  const auto slot = static_cast<std::size_t>(index - firstBlock_);
  const double start = kJ2000 + static_cast<double>(index) * kBlockDays;
  std::call_once(fitted_[slot], [&] { blocks_[slot] = Fit(start); });
  return {blocks_[slot].get(), 2 * (ttJulianDate - start) / kBlockDays - 1};
}

std::array<double, BodySeries::kCoordinates> BodySeries::Sum(
    const Block& block, const std::array<double, kTerms>& terms) {
  std::array<double, kCoordinates> sum{};
  for (int j = 0; j < kTerms; ++j) {
    for (int c = 0; c < kCoordinates; ++c) sum[c] += block[j][c] * terms[j];
  }
  for (int axis = 0; axis < 3; ++axis) sum[3 * kMoon + axis] += sum[3 * kEarth + axis];
  return sum;
}

std::array<Vector3, kPullingBodyCount> BodySeries::PositionsAt(double ttJulianDate) {
  std::array<Vector3, kPullingBodyCount> positions;
  const Held held = BlockAt(ttJulianDate);
  if (held.block == nullptr) {
    const auto states = PullingBodyStates(ttJulianDate);
    for (int body = 0; body < kPullingBodyCount; ++body) positions[body] = states[body].positionAu;
    return positions;
  }
  // T_j(x) by its recurrence.
  std::array<double, kTerms> t{};
  t[0] = 1;
  t[1] = held.x;
  for (int j = 2; j < kTerms; ++j) t[j] = 2 * held.x * t[j - 1] - t[j - 2];
  const auto sum = Sum(*held.block, t);
  for (int body = 0; body < kPullingBodyCount; ++body)
    positions[body] = {sum[3 * body], sum[3 * body + 1], sum[3 * body + 2]};
  return positions;
}

std::array<HeliocentricState, kPullingBodyCount> BodySeries::At(double ttJulianDate) {
  const Held held = BlockAt(ttJulianDate);
  if (held.block == nullptr) return PullingBodyStates(ttJulianDate);
  // T_j(x) and its derivative j U_{j-1}(x), by their recurrences.
  const double x = held.x;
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
  const auto position = Sum(*held.block, t);
  const auto rate = Sum(*held.block, dt);
  constexpr double kPerDay = 2 / kBlockDays;  // dx/dt
  std::array<HeliocentricState, kPullingBodyCount> states;
  for (int body = 0; body < kPullingBodyCount; ++body) {
    const int c = 3 * body;
    states[body] = {ttJulianDate,
                    {position[c], position[c + 1], position[c + 2]},
                    {rate[c] * kPerDay, rate[c + 1] * kPerDay, rate[c + 2] * kPerDay}};
  }
  return states;
}

}  // namespace mpcorb
