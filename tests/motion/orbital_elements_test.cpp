// Elements and states: Kepler's equation for every e below 1, a published
// worked case, and the round trip between elements and states.
#include "motion/orbital_elements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace mpcorb {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(Kepler, SolvesEveryEccentricityBelowOne) {
  for (const double e : {0.0, 1e-9, 0.1, 0.5, 0.9, 0.99, 0.999, 0.999999, 1 - 1e-12}) {
    for (const double M : {-3.14159, -2.0, -0.5, -1e-6, 0.0, 1e-9, 1e-3, 0.3, 1.0, 3.0, 3.1415926,
                           10.0, -20.0, 1000.0}) {
      const double E = SolveKepler(M, e);
      // E - e sin E = M to a few ulps of the angle, and E within pi of M.
      EXPECT_NEAR(E - e * std::sin(E), M, 4e-15 * std::max(1.0, std::abs(M)))
          << "e " << e << " M " << M;
      EXPECT_LE(std::abs(E - M), kPi + 1e-12);
    }
  }
}

// Vallado, "Fundamentals of Astrodynamics and Applications", 4th ed., example
// 2-5: r = (6524.834, 6862.875, 6448.296) km, v = (4.901327, 5.533756,
// -1.976341) km/s about the Earth (GM 398600.4418 km^3/s^2) gives a 36127.343
// km, e 0.832853, i 87.870, node 227.898, argument of perigee 53.38, true
// anomaly 92.335 degrees. Seconds stand in for days here.
TEST(OrbitalElements, OfAPublishedWorkedState) {
  constexpr double kEarthGm = 398600.4418;
  const HeliocentricState state{
      0.0, {6524.834, 6862.875, 6448.296}, {4.901327, 5.533756, -1.976341}};
  const OrbitalElements elements = OsculatingElementsAbout(state, kEarthGm);
  EXPECT_NEAR(elements.semimajorAxisAu, 36127.343, 0.01);
  EXPECT_NEAR(elements.eccentricity, 0.832853, 1e-6);
  EXPECT_NEAR(elements.inclinationDeg, 87.870, 1e-3);
  EXPECT_NEAR(elements.ascendingNodeDeg, 227.898, 1e-3);
  EXPECT_NEAR(elements.argumentOfPerihelionDeg, 53.38, 1e-2);
  // The published true anomaly puts the body back where it was.
  const Vector3 position = PositionAtTrueAnomaly(elements, 92.335 * kPi / 180);
  EXPECT_LT(Length(position - state.positionAu), 0.5);  // km, the figures' rounding
  // And the state of those elements at their epoch is the state itself.
  const HeliocentricState again = TwoBodyState(elements, 0.0);
  EXPECT_LT(Length(again.positionAu - state.positionAu), 1e-6);
  EXPECT_LT(Length(again.velocityAuPerDay - state.velocityAuPerDay), 1e-9);
}

TEST(OrbitalElements, TwoBodyStatesGiveBackTheirElements) {
  struct Case {
    const char* name;
    OrbitalElements elements;
  };
  // Mean motion from k: n = k a^-1.5 in degrees a day.
  const auto n = [](double a) { return kGaussK / (a * std::sqrt(a)) * 180 / kPi; };
  const Case cases[] = {
      {"Ceres",
       {2459000.5, 162.68631, 73.73161, 80.28698, 10.58862, 0.0775571, 2.7676569, n(2.7676569)}},
      {"near-Earth",
       {2458660.5, 236.85874, 46.55934, 231.73592, 11.46612, 0.4986013, 1.579804, n(1.579804)}},
      {"nearly parabolic", {2451545.0, 359.99, 10.0, 20.0, 30.0, 0.9999, 100.0, n(100.0)}},
      {"retrograde", {2451545.0, 45.0, 300.0, 150.0, 160.0, 0.3, 5.2, n(5.2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const double days : {0.0, -1000.0, 333.3}) {
      const HeliocentricState state = TwoBodyState(c.elements, c.elements.epochTtJulianDate + days);
      const OrbitalElements back = OsculatingElements(state);
      EXPECT_NEAR(back.semimajorAxisAu / c.elements.semimajorAxisAu, 1, 1e-11);
      EXPECT_NEAR(back.eccentricity, c.elements.eccentricity, 1e-11);
      EXPECT_NEAR(back.inclinationDeg, c.elements.inclinationDeg, 1e-9);
      EXPECT_NEAR(back.ascendingNodeDeg, c.elements.ascendingNodeDeg, 1e-9);
      EXPECT_NEAR(back.argumentOfPerihelionDeg, c.elements.argumentOfPerihelionDeg, 1e-7);
      const double mean =
          std::fmod(c.elements.meanAnomalyDeg + c.elements.meanMotionDegPerDay * days, 360.0);
      EXPECT_NEAR(std::remainder(back.meanAnomalyDeg - mean, 360.0), 0, 1e-7);
    }
  }
}

}  // namespace
}  // namespace mpcorb
