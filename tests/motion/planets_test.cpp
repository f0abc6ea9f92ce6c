// The planets as the orbit picture draws them: each planet's place lies on
// the orbit drawn for it, and the orbits are the planets' known ones; and the
// bodies as an integration asks for them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "motion/body_series.h"
#include "motion/planets.h"

namespace mpcorb {
namespace {

TEST(Planets, EachPlaceLiesOnItsOrbit) {
  // Semimajor axes (au) and inclinations (degrees) of the planets' mean orbits at J2000.
  constexpr double kAxes[] = {0.387, 0.723, 1.000, 1.524, 5.203, 9.537, 19.19, 30.07};
  constexpr double kInclinations[] = {7.00, 3.39, 0.00, 1.85, 1.30, 2.49, 0.77, 1.77};
  const double tt = 2459000.5;
  const auto orbits = PlanetOrbits(tt);
  const auto places = PlanetPositionsAu(tt);
  for (int planet = 0; planet < kPlanetCount; ++planet) {
    SCOPED_TRACE(PlanetName(static_cast<Planet>(planet)));
    const OrbitalElements& orbit = orbits[planet];
    // Osculating, not mean: Jupiter's and Saturn's pull on each other moves
    // them by up to 0.5 per cent.
    EXPECT_NEAR(orbit.semimajorAxisAu / kAxes[planet], 1, 0.006);
    EXPECT_NEAR(orbit.inclinationDeg, kInclinations[planet], 0.02);
    // The place at the orbit's own true anomaly; the Earth's orbit is that of
    // eraPlan94's Earth-Moon barycentre, some 4700 km from the Earth and a few
    // thousand km from where eraEpv00 puts it.
    const double e = orbit.eccentricity;
    const double E = SolveKepler(orbit.meanAnomalyDeg * std::numbers::pi / 180, e);
    const double trueAnomaly =
        2 * std::atan2(std::sqrt(1 + e) * std::sin(E / 2), std::sqrt(1 - e) * std::cos(E / 2));
    const double bound = planet == static_cast<int>(Planet::kEarth) ? 1e-4 : 1e-9;
    EXPECT_LT(Length(PositionAtTrueAnomaly(orbit, trueAnomaly) - places[planet]), bound);
  }
  EXPECT_EQ(PlanetName(Planet::kMercury), "Mercury");
  EXPECT_EQ(PlanetName(Planet::kEarth), "Earth");
  EXPECT_EQ(PlanetName(Planet::kNeptune), "Neptune");
}

TEST(Planets, TheBodiesAsAnIntegrationAsksForThemAreErfasWithinTheFitsError) {
  // Densely over Apophis' flyby, and at both ends of the years served: within
  // 2 m of the direct places, the Earth and the Moon (its place is the
  // Earth's and its own about the Earth) within 8 m and their velocities
  // within 5 mm/s; the planets' velocities are the rates of the places, which
  // eraPlan94's own are not. Beyond those years, the direct values.
  constexpr double kMetresPerAu = 149597870700.0;
  BodySeries& series = BodySeries::Shared();
  struct Span {
    double first, last, step;
  };
  for (const Span span : {Span{2462200.5, 2462280.5, 0.03}, Span{2415020.5, 2415060.5, 0.7},
                          Span{2488030.5, 2488069.5, 0.7}}) {
    for (double t = span.first; t < span.last; t += span.step) {
      const auto served = series.At(t);
      const auto direct = PullingBodyStates(t);
      for (int body = 0; body < kPullingBodyCount; ++body) {
        SCOPED_TRACE(::testing::Message() << "body " << body << " at " << t);
        const bool earthOrMoon = body == static_cast<int>(Planet::kEarth) || body == kMoon;
        EXPECT_LT(Length(served[body].positionAu - direct[body].positionAu) * kMetresPerAu,
                  earthOrMoon ? 8 : 2);
        if (!earthOrMoon) continue;
        EXPECT_LT(
            Length(served[body].velocityAuPerDay - direct[body].velocityAuPerDay) * kMetresPerAu /
                86.4,
            5);
      }
    }
  }
  for (const double beyond : {2414900.5, 2488600.5}) {
    EXPECT_EQ(series.At(beyond)[kMoon].positionAu, PullingBodyStates(beyond)[kMoon].positionAu);
  }
}

}  // namespace
}  // namespace mpcorb
