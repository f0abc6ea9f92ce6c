// What an observer reads beside the place: east or west of the Sun, the Moon's
// angle and lit fraction, the Sun's altitude at a site, the constellation.
#include <gtest/gtest.h>

#include <cmath>

#include "motion/observing_conditions.h"

namespace mpcorb {
namespace {

SkyPlace PlaceAtRaDec(double raDeg, double decDeg) {
  SkyPlace place;
  place.raDeg = raDeg;
  place.decDeg = decDeg;
  return place;
}

TEST(ObservingConditions, EastOrWestOfTheSun) {
  // On 2022-06-21 the Sun stands at RA 90, Dec +23.44 degrees: a place at
  // greater RA along the ecliptic is east of it (the evening sky), at less west.
  const UtcInstant solstice = *ReadUtcTime("2022-06-21 09:14:00");
  struct Case {
    double raDeg, decDeg;
    bool east;
  };
  const Case cases[] = {
      {100, 23.1, true},  {80, 23.1, false},  {180, 0, true},  {0, 0, false},
      {269, -23, true},   {91, 60, true},     {89, -60, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.raDeg);
    EXPECT_EQ(ObservingConditionsAt(solstice, PlaceAtRaDec(c.raDeg, c.decDeg), std::nullopt)
                  .eastOfSun,
              c.east);
  }
}

TEST(ObservingConditions, TheMoonItsLitFractionAndItsParallax) {
  // Full Moon 2022-06-14 11:52 UTC, new Moon 2022-06-29 02:52 UTC.
  const UtcInstant full = *ReadUtcTime("2022-06-14 11:52:00");
  const UtcInstant newMoon = *ReadUtcTime("2022-06-29 02:52:00");
  const MoonPlace atFull = MoonAt(full, nullptr);
  EXPECT_GT(atFull.illuminatedFraction, 0.99);
  EXPECT_LT(MoonAt(newMoon, nullptr).illuminatedFraction, 0.01);
  // First quarter, 2022-06-07 14:48 UTC: half lit.
  EXPECT_NEAR(MoonAt(*ReadUtcTime("2022-06-07 14:48:00"), nullptr).illuminatedFraction, 0.5,
              0.02);
  // A place in the Moon's geocentric direction is 0 degrees from it from the
  // Earth's centre, and up to a degree (the Moon's parallax) from a site.
  const Vector3& moon = atFull.fromObserverAu;
  const double raDeg = std::atan2(moon.y, moon.x) * 180 / 3.141592653589793;
  const double decDeg = std::atan2(moon.z, std::hypot(moon.x, moon.y)) * 180 / 3.141592653589793;
  const SkyPlace onTheMoon = PlaceAtRaDec(raDeg < 0 ? raDeg + 360 : raDeg, decDeg);
  const ObservingConditions geocentric = ObservingConditionsAt(full, onTheMoon, std::nullopt);
  EXPECT_NEAR(geocentric.moonAngleDeg, 0, 1e-6);
  EXPECT_NEAR(geocentric.moonIlluminatedFraction, atFull.illuminatedFraction, 1e-12);
  EXPECT_FALSE(geocentric.sunAltitudeDeg || geocentric.twilight);
  const ObservingConditions fromSite =
      ObservingConditionsAt(full, onTheMoon, Site{11.57, 48.14, 520});
  EXPECT_GT(fromSite.moonAngleDeg, 0.1);
  EXPECT_LT(fromSite.moonAngleDeg, 1.05);
  ASSERT_TRUE(fromSite.sunAltitudeDeg && fromSite.twilight);
  EXPECT_EQ(*fromSite.twilight, TwilightOf(*fromSite.sunAltitudeDeg));
  // 13:52 CEST in June: the Sun high over Munich.
  EXPECT_GT(*fromSite.sunAltitudeDeg, 55);
  EXPECT_EQ(fromSite.constellation, &ConstellationAt(onTheMoon.raDeg, onTheMoon.decDeg));
}

}  // namespace
}  // namespace mpcorb
