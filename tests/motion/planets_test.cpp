// The planets as the orbit picture draws them: each planet's place lies on
// the orbit drawn for it, and the orbits are the planets' known ones; and the
// Earth as an integration asks for it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "motion/earth_series.h"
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

TEST(Planets, TheEarthAsAnIntegrationAsksForItIsEraEpv00s) {
  // Asked less often than a block's fit costs, the Earth is eraEpv00's own;
  // asked often, as during Apophis' flyby, it is the series, within 8 m and
  // 2 mm/s.
  const Planet earth = Planet::kEarth;
  EarthSeries sparse;
  for (double t = 2462200.5; t < 2462280.5; t += 2.0) {
    const HeliocentricState served = sparse.At(t);
    EXPECT_EQ(served.positionAu, PullingBodyStates(t)[static_cast<int>(earth)].positionAu) << t;
  }
  EarthSeries dense;
  constexpr double kMetresPerAu = 149597870700.0;
  for (double t = 2462200.5; t < 2462280.5; t += 0.03) {
    const HeliocentricState served = dense.At(t);
    const HeliocentricState direct = PullingBodyStates(t)[static_cast<int>(earth)];
    EXPECT_LT(Length(served.positionAu - direct.positionAu) * kMetresPerAu, 8) << t;
    EXPECT_LT(Length(served.velocityAuPerDay - direct.velocityAuPerDay) * kMetresPerAu / 86.4, 2)
        << t;
  }
}

}  // namespace
}  // namespace mpcorb
