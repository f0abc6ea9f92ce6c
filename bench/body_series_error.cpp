// How far the pulling bodies that an integration is given lie from ERFA's
// direct values: every short block of BodySeries from 1900 to 2100, sampled
// at SAMPLES times evenly spread over each, its last instant too, where the
// series' error is largest. Prints, a body a line,
//   BODY<TAB>largest position error (m)<TAB>its date (TT JD)<TAB>largest velocity error (mm/s)
//   mpcorb-body-series-error [SAMPLES]
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "motion/body_series.h"
#include "motion/planets.h"

int main(int argc, char** argv) {
  using namespace mpcorb;
  const int samples = argc > 1 ? std::atoi(argv[1]) : 8;
  constexpr double kMetresPerAu = 149597870700.0;
  constexpr double kFirstTt = 2415020.5, kLastTt = 2488069.5;  // 1900-01-01, 2100-01-01
  std::array<double, kPullingBodyCount> worstPosition{}, worstVelocity{}, worstAt{};
  BodySeries& series = BodySeries::Shared();
  // Every short block, whose ends include the long blocks' ends.
  const double blockDays = BodySeries::kShortBlockDays;
  const double first = 2451545.0 + blockDays * std::floor((kFirstTt - 2451545.0) / blockDays);
  for (double start = first; start < kLastTt; start += blockDays) {
    for (int sample = 0; sample <= samples; ++sample) {
      const double fraction = sample == samples ? 1 - 1e-9 : static_cast<double>(sample) / samples;
      const double t = start + blockDays * fraction;
      const auto served = series.At(t);
      const auto direct = PullingBodyStates(t);
      for (int body = 0; body < kPullingBodyCount; ++body) {
        const double position =
            Length(served[body].positionAu - direct[body].positionAu) * kMetresPerAu;
        const double velocity =
            Length(served[body].velocityAuPerDay - direct[body].velocityAuPerDay) * kMetresPerAu /
            86.4;
        if (position > worstPosition[body]) {
          worstPosition[body] = position;
          worstAt[body] = t;
        }
        if (velocity > worstVelocity[body]) worstVelocity[body] = velocity;
      }
    }
  }
  for (int body = 0; body < kPullingBodyCount; ++body) {
    std::printf("%s\t%.4f\t%.2f\t%.4f\n",
                body == kMoon ? "Moon" : PlanetName(static_cast<Planet>(body)).data(),
                worstPosition[body], worstAt[body], worstVelocity[body]);
  }
  return 0;
}
