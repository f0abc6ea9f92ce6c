// Rising, transit and setting against a second route through ERFA: the
// object's barycentric direction and parallax handed to eraAtco13, the chain
// ERFA gives for a star, which adds the site's parallax by itself. Its
// altitude must cross -34' at the rising and setting found, and the hour angle
// 0 at the transit, within a second; a scan of the day finds no other crossing.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "motion/ecliptic_frame.h"
#include "motion/night_events.h"
#include "motion/object_motion.h"
#include "motion/sky_place.h"

namespace mpcorb {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
constexpr double kRiseAltitudeDeg = -34.0 / 60.0;
constexpr double kSecond = 1.0 / 86400.0;

const std::string kCeres =
    "00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009"
    "   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres"
    "              201909";

struct AltitudeAndHourAngle {
  double altitudeDeg = 0, hourAngleDeg = 0;
};

// The airless observed place by eraAtco13 from the object's barycentric ICRS
// direction and its distance as a parallax. Before 1960 eraAtco13 is told TT
// and UT1 as its interface allows: a UTC whose TT is TtJulianDate's, and the
// UT1-UTC that brings UT1 back to the time given.
AltitudeAndHourAngle StarChainAt(ObjectMotion& motion, UtcInstant time, const Site& site) {
  const PlaceAt geocentric = SkyPlaceAt(motion, time, std::nullopt);
  const double tt = TtJulianDate(time);
  const double lightTimeDays = geocentric.place->deltaAu / ERFA_DC;
  double helio[2][3], bary[2][3];
  eraEpv00(tt, 0.0, helio, bary);
  const Vector3 sunBary{bary[0][0] - helio[0][0], bary[0][1] - helio[0][1],
                        bary[0][2] - helio[0][2]};
  const Vector3 objectBary =
      EclipticToIcrs(motion.StateAt(tt - lightTimeDays).positionAu) + sunBary;
  double p[3] = {objectBary.x, objectBary.y, objectBary.z};
  double ra = 0, dec = 0;
  eraC2s(p, &ra, &dec);
  const double parallaxArcsec = 1 / Length(objectBary) / ERFA_DAS2R;
  const double shiftSeconds = TtBeyondErfaSeconds(time);
  const UtcInstant erfaTime = AddDays(time, shiftSeconds / 86400);
  double azimuth = 0, zenith = 0, hourAngle = 0, dob = 0, rob = 0, eo = 0;
  eraAtco13(eraAnp(ra), dec, 0, 0, parallaxArcsec, 0, erfaTime.jd1, erfaTime.jd2, -shiftSeconds,
            site.longitudeDeg * kRadPerDeg, site.latitudeDeg * kRadPerDeg, site.heightM, 0, 0, 0, 0,
            0, 0, &azimuth, &zenith, &hourAngle, &dob, &rob, &eo);
  return {90 - zenith / kRadPerDeg, hourAngle / kRadPerDeg};
}

double Days(UtcInstant a, UtcInstant b) { return (a.jd1 - b.jd1) + (a.jd2 - b.jd2); }

TEST(RiseTransitSet, AgreesWithErfasStarChainWithinASecond) {
  auto motion = MotionFromRecord(kCeres, MotionModel::kWithPlanets).motion;
  ASSERT_TRUE(motion);
  const Site greenwich{0.0, 51.4779, 46};
  const auto day = ReadUtcTime("2022-06-20 12:00:00");
  ASSERT_TRUE(day);
  const RiseTransitSet found = RiseTransitSetOn(*motion, *day, greenwich);
  ASSERT_TRUE(found.rises && found.transits && found.sets);
  EXPECT_FALSE(found.alwaysUp || found.neverUp);
  const auto above = [&](UtcInstant t) {
    return StarChainAt(*motion, t, greenwich).altitudeDeg - kRiseAltitudeDeg;
  };
  EXPECT_LT(above(AddDays(*found.rises, -kSecond)), 0);
  EXPECT_GT(above(AddDays(*found.rises, kSecond)), 0);
  EXPECT_GT(above(AddDays(*found.sets, -kSecond)), 0);
  EXPECT_LT(above(AddDays(*found.sets, kSecond)), 0);
  EXPECT_LT(StarChainAt(*motion, AddDays(*found.transits, -kSecond), greenwich).hourAngleDeg, 0);
  EXPECT_GT(StarChainAt(*motion, AddDays(*found.transits, kSecond), greenwich).hourAngleDeg, 0);
  // By hand from RA 106.6 and Dec +26.6 degrees and the sidereal time of
  // 17.9 h at 0h UTC: transit at 13.2 h, the hour angle at -34' 8.7 h, so
  // rising at 4.6 h and setting at 21.9 h UTC.
  const UtcInstant midnight = *UtcMidnight(UtcDate(*day));
  EXPECT_NEAR(Days(*found.transits, midnight) * 24, 13.2, 0.1);
  EXPECT_NEAR(Days(*found.rises, midnight) * 24, 4.6, 0.1);
  EXPECT_NEAR(Days(*found.sets, midnight) * 24, 21.9, 0.1);
  // One rising and one setting on the day: a scan every 10 minutes by the
  // star chain changes sign twice.
  int crossings = 0;
  double previous = above(midnight);
  for (int step = 1; step <= 144; ++step) {
    const double next = above(AddDays(midnight, step / 144.0));
    if ((previous > 0) != (next > 0)) ++crossings;
    previous = next;
  }
  EXPECT_EQ(crossings, 2);
  // The altitude SkyPlaceAt gives from the site is that of the star chain.
  const UtcInstant noon = AddDays(midnight, 0.5);
  const PlaceAt fromSite = SkyPlaceAt(*motion, noon, greenwich);
  ASSERT_TRUE(fromSite.place && fromSite.place->altitudeDeg);
  EXPECT_NEAR(*fromSite.place->altitudeDeg, StarChainAt(*motion, noon, greenwich).altitudeDeg,
              0.1 / 3600);
}

TEST(RiseTransitSet, BeforeUtcTheSiteSeesTheObjectAtTheTtOfItsPlace) {
  // In 1900 TT-UT was -3 s, not ERFA's 32.184 s: the site's own place in the
  // Earth's orbit must be taken at the TT of the object's, some 1000 km apart.
  auto motion = MotionFromRecord(kCeres, MotionModel::kWithPlanets).motion;
  ASSERT_TRUE(motion);
  const Site greenwich{0.0, 51.4779, 46};
  for (const char* text : {"1900-03-10 02:00:00", "1900-03-10 20:00:00"}) {
    SCOPED_TRACE(text);
    const UtcInstant time = *ReadUtcTime(text);
    const PlaceAt fromSite = SkyPlaceAt(*motion, time, greenwich);
    ASSERT_TRUE(fromSite.place && fromSite.place->altitudeDeg);
    EXPECT_NEAR(*fromSite.place->altitudeDeg, StarChainAt(*motion, time, greenwich).altitudeDeg,
                0.1 / 3600);
  }
}

TEST(RiseTransitSet, CircumpolarAndNeverUp) {
  auto motion = MotionFromRecord(kCeres, MotionModel::kTwoBody).motion;
  ASSERT_TRUE(motion);
  const auto day = ReadUtcTime("2022-06-20 00:00:00");
  // Ceres stands at Dec +26 degrees: always up from 80 north, never from 80 south.
  const RiseTransitSet north = RiseTransitSetOn(*motion, *day, Site{10, 80, 0});
  EXPECT_TRUE(north.alwaysUp);
  EXPECT_FALSE(north.neverUp || north.rises || north.sets);
  EXPECT_TRUE(north.transits);
  const RiseTransitSet south = RiseTransitSetOn(*motion, *day, Site{10, -80, 0});
  EXPECT_TRUE(south.neverUp);
  EXPECT_FALSE(south.alwaysUp || south.rises || south.sets);
}

}  // namespace
}  // namespace mpcorb
