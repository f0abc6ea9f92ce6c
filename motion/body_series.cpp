/*
 * Serves the positions and velocities of the planets and the Moon about the Sun from three tables
 * of Chebyshev series, which differ in block length and in the ERFA calls that feed them. A
 * request goes to each table's BlockAt, which fits the block on first use and gives the date as x;
 * Sum then evaluates the series, and Bodies puts the coordinates in order and adds the Earth's to
 * the Moon's. Dates outside the tables go to PullingBodyStates instead. Threads share the tables,
 * and a once_flag guards the filling of each block.
 */
#include "motion/body_series.h"

#include <erfa.h>

#include <cmath>
#include <numbers>

#include "motion/ecliptic_frame.h"

namespace mpcorb {
namespace {

constexpr double kJ2000 = 2451545.0;
// The years served, with a block of 32 days to spare on each side for the
// steps that end beyond a time: 1899-12-31 and 2101-01-01, TT.
constexpr double kFirstServedTt = 2415019.5 - 32;
constexpr double kLastServedTt = 2488434.5 + 32;
constexpr double kSlowBlockDays = 32, kEarthBlockDays = 16;
constexpr double kFastBlockDays = BodySeries::kShortBlockDays;
constexpr int kEarth = static_cast<int>(Planet::kEarth);
// The planets of the slow table, in its order (eraPlan94's numbers).
constexpr int kSlowPlanets[] = {2, 4, 5, 6, 7, 8};

Vector3 EclipticOf(const double icrs[3]) { return IcrsToEcliptic({icrs[0], icrs[1], icrs[2]}); }

// Their times are TDB, which TT serves to 1.7 ms.
std::array<double, 18> DirectSlow(double ttJulianDate) {
  std::array<double, 18> coordinates{};
  for (int i = 0; i < 6; ++i) {
    double pv[2][3];
    eraPlan94(ttJulianDate, 0.0, kSlowPlanets[i], pv);
    const Vector3 planet = EclipticOf(pv[0]);
    coordinates[3 * i] = planet.x;
    coordinates[3 * i + 1] = planet.y;
    coordinates[3 * i + 2] = planet.z;
  }
  return coordinates;
}

// The fourth coordinate stays 0 through the fit and the sum, and Bodies does not read it.
std::array<double, 4> DirectEarth(double ttJulianDate) {
  double heliocentric[2][3], barycentric[2][3];
  eraEpv00(ttJulianDate, 0.0, heliocentric, barycentric);
  const Vector3 earth = EclipticOf(heliocentric[0]);
  return {earth.x, earth.y, earth.z, 0};
}

// Mercury, and the Moon about the Earth (eraMoon98's GCRS is the ICRS to 23 mas).
std::array<double, 6> DirectFast(double ttJulianDate) {
  double pv[2][3], moon[2][3];
  eraPlan94(ttJulianDate, 0.0, 1, pv);
  eraMoon98(ttJulianDate, 0.0, moon);
  const Vector3 mercury = EclipticOf(pv[0]), aboutTheEarth = EclipticOf(moon[0]);
  return {mercury.x, mercury.y, mercury.z, aboutTheEarth.x, aboutTheEarth.y, aboutTheEarth.z};
}

// T_j(x), and with `rates` their derivatives j U_{j-1}(x), by their recurrences.
std::array<double, BodySeries::kTerms> Chebyshev(double x, bool rates) {
  std::array<double, BodySeries::kTerms> t{};
  if (!rates) {
    t[0] = 1;
    t[1] = x;
    for (int j = 2; j < BodySeries::kTerms; ++j) t[j] = 2 * x * t[j - 1] - t[j - 2];
    return t;
  }
  // T_0 is constant, so t[0] keeps its 0. For j = 2 the loop gives 2 U_1 = 4x, the derivative of
  // 2x^2 - 1.
  t[1] = 1;
  double uBefore = 1, u = 2 * x;  // U_0, U_1
  for (int j = 2; j < BodySeries::kTerms; ++j) {
    t[j] = j * u;
    const double next = 2 * x * u - uBefore;
    uBefore = u;
    u = next;
  }
  return t;
}

}  // namespace

// Blocks are numbered from J2000 and floor rounds down, so earlier dates get negative numbers.
// With 32-day blocks the first is floor(-36457.5 / 32) = -1140 and the last 1153, which makes 2294
// slots. firstBlock_ must stay declared before blockCount_, whose initialiser reads it. Only the
// slots are allocated here; no fit is made.
template <int kCoordinates>
BodySeries::Table<kCoordinates>::Table(double blockDays, Coordinates (*direct)(double))
    : blockDays_(blockDays),
      direct_(direct),
      firstBlock_(static_cast<long>(std::floor((kFirstServedTt - kJ2000) / blockDays))),
      blockCount_(static_cast<std::size_t>(std::floor((kLastServedTt - kJ2000) / blockDays) -
                                           static_cast<double>(firstBlock_) + 1)),
      fitted_(std::make_unique<std::once_flag[]>(blockCount_)),
      blocks_(std::make_unique<std::unique_ptr<const Block>[]>(blockCount_)) {}

template <int kCoordinates>
typename BodySeries::Table<kCoordinates>::Held BodySeries::Table<kCoordinates>::BlockAt(
    double ttJulianDate) {
  // The negated form also turns away NaN, which fails both comparisons and would otherwise be cast
  // to an index.
  if (!(ttJulianDate >= kFirstServedTt && ttJulianDate <= kLastServedTt)) return {};
  const auto index = static_cast<long>(std::floor((ttJulianDate - kJ2000) / blockDays_));
  const auto slot = static_cast<std::size_t>(index - firstBlock_);
  const double start = kJ2000 + static_cast<double>(index) * blockDays_;
  // Threads that ask for the same slot wait here until its fit is done, then read the one block.
  // If the fit throws, the flag stays unset and the next call tries again, so the block is stored
  // last, when it is complete.
  std::call_once(fitted_[slot], [&] {
    // The direct values at the Chebyshev nodes of the block, and the
    // coefficients of the series that pass through them.
    std::array<Coordinates, kTerms> samples;
    for (int k = 0; k < kTerms; ++k) {
      // The nodes lie inside the block, not at its ends: in one of 32 days, k = 0 falls 31.88 days
      // in and k = 6 at 16.
      const double x = std::cos(std::numbers::pi * (k + 0.5) / kTerms);
      samples[k] = direct_(start + 0.5 * blockDays_ * (x + 1));
    }
    // make_unique zeroes the coefficients, which the += below relies on.
    auto block = std::make_unique<Block>();
    for (int j = 0; j < kTerms; ++j) {
      for (int k = 0; k < kTerms; ++k) {
        // The cosine is T_j at node k. These are orthogonal over the nodes, so each coefficient is
        // a weighted sum and no equations need solving; j = 0 weighs 1/13, the others 2/13.
        const double weight =
            std::cos(std::numbers::pi * j * (k + 0.5) / kTerms) * (j == 0 ? 1.0 : 2.0) / kTerms;
        for (int c = 0; c < kCoordinates; ++c) (*block)[j][c] += samples[k][c] * weight;
      }
    }
    blocks_[slot] = std::move(block);
  });
  // J2000 + 8 days in a 32-day table is in block 0, at x = 2 * 8 / 32 - 1 = -0.5.
  return {blocks_[slot].get(), 2 * (ttJulianDate - start) / blockDays_ - 1};
}

template <int kCoordinates>
typename BodySeries::Table<kCoordinates>::Coordinates BodySeries::Table<kCoordinates>::Sum(
    const Block& block, const std::array<double, kTerms>& terms) {
  Coordinates sum{};
  for (int j = 0; j < kTerms; ++j) {
    for (int c = 0; c < kCoordinates; ++c) sum[c] += block[j][c] * terms[j];
  }
  return sum;
}

BodySeries& BodySeries::Shared() {
  static BodySeries series;
  return series;
}

BodySeries::BodySeries()
    : slow_(kSlowBlockDays, DirectSlow),
      earth_(kEarthBlockDays, DirectEarth),
      fast_(kFastBlockDays, DirectFast) {}

namespace {

// The bodies in planets.h's order from the tables' coordinates.
template <typename Slow, typename Earth, typename Fast>
std::array<Vector3, kPullingBodyCount> Bodies(const Slow& slow, const Earth& earth,
                                              const Fast& fast) {
  const auto at = [](const auto& coordinates, int index) {
    return Vector3{coordinates[3 * index], coordinates[3 * index + 1], coordinates[3 * index + 2]};
  };
  std::array<Vector3, kPullingBodyCount> bodies;
  bodies[0] = at(fast, 0);
  // ERFA numbers the planets from 1, the array from 0: Venus, number 2, goes to bodies[1].
  for (int i = 0; i < 6; ++i) bodies[kSlowPlanets[i] - 1] = at(slow, i);
  bodies[kEarth] = at(earth, 0);
  // Needs the Earth's entry set first. The sum holds for velocities as well as for places, so At
  // passes both through here.
  bodies[kMoon] = bodies[kEarth] + at(fast, 1);
  return bodies;
}

}  // namespace

std::array<Vector3, kPullingBodyCount> BodySeries::PositionsAt(double ttJulianDate) {
  const auto slow = slow_.BlockAt(ttJulianDate);
  const auto earth = earth_.BlockAt(ttJulianDate);
  const auto fast = fast_.BlockAt(ttJulianDate);
  // All three tables cover the same dates, so their blocks are missing together.
  if (slow.block == nullptr || earth.block == nullptr || fast.block == nullptr) {
    const States states = PullingBodyStates(ttJulianDate);
    std::array<Vector3, kPullingBodyCount> positions;
    for (int body = 0; body < kPullingBodyCount; ++body) positions[body] = states[body].positionAu;
    return positions;
  }
  return Bodies(decltype(slow_)::Sum(*slow.block, Chebyshev(slow.x, false)),
                decltype(earth_)::Sum(*earth.block, Chebyshev(earth.x, false)),
                decltype(fast_)::Sum(*fast.block, Chebyshev(fast.x, false)));
}

// The velocities are the derivatives of the position series; the tables keep none of the
// velocities that ERFA returns.
BodySeries::States BodySeries::At(double ttJulianDate) {
  const auto slow = slow_.BlockAt(ttJulianDate);
  const auto earth = earth_.BlockAt(ttJulianDate);
  const auto fast = fast_.BlockAt(ttJulianDate);
  if (slow.block == nullptr || earth.block == nullptr || fast.block == nullptr)
    return PullingBodyStates(ttJulianDate);
  const auto positions = Bodies(decltype(slow_)::Sum(*slow.block, Chebyshev(slow.x, false)),
                                decltype(earth_)::Sum(*earth.block, Chebyshev(earth.x, false)),
                                decltype(fast_)::Sum(*fast.block, Chebyshev(fast.x, false)));
  // Rates per unit of x, then per day.
  auto slowRates = decltype(slow_)::Sum(*slow.block, Chebyshev(slow.x, true));
  auto earthRates = decltype(earth_)::Sum(*earth.block, Chebyshev(earth.x, true));
  auto fastRates = decltype(fast_)::Sum(*fast.block, Chebyshev(fast.x, true));
  // x runs through 2 units in a block, so a rate per unit of x becomes one per day by 2 / 32 =
  // 0.0625 here.
  for (double& rate : slowRates) rate *= 2 / kSlowBlockDays;
  for (double& rate : earthRates) rate *= 2 / kEarthBlockDays;
  for (double& rate : fastRates) rate *= 2 / kFastBlockDays;
  const auto velocities = Bodies(slowRates, earthRates, fastRates);
  States states;
  for (int body = 0; body < kPullingBodyCount; ++body)
    states[body] = {ttJulianDate, positions[body], velocities[body]};
  return states;
}

}  // namespace mpcorb
