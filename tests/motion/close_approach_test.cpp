// The motion with the planets against an integration of the same force model
// written apart from it (independent_integration.py, its figures in
// data/independent_places.tsv): through Apophis' 2029 flyby within 38,500 km of
// the Earth, Duende back through its 2013 flyby, and Phaethon, whose perihelion
// lies 0.14 au from the Sun, ten years on. The Earth and the Moon taken as one
// point put the flyby 852 km farther; relativity moves it 246 km and
// Phaethon's place 267"; the step control of a heliocentric frame alone, at
// the tolerances that served the main belt, missed the flyby by 4.5 km and the
// place seven weeks on by 7.5".
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "motion/ecliptic_frame.h"
#include "motion/object_motion.h"
#include "motion/planets.h"
#include "motion/sky_place.h"
#include "test_files.h"
#include "tests/support/shared_record.h"

namespace mpcorb {
namespace {

const std::filesystem::path kRealDir = MPCORB_SHARED_DATA_DIR;
const std::filesystem::path kIndependent =
    std::filesystem::path(MPCORB_MOTION_TEST_DATA_DIR) / "independent_places.tsv";
constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;
constexpr double kKmPerAu = 149597870.7;

std::string RecordOf(const std::string& packed) {
  return testing::SharedRecord(kRealDir, "NEA_2019-07_cut.txt", packed);
}

double SeparationArcsec(double ra1Deg, double dec1Deg, double ra2Deg, double dec2Deg) {
  const double dRa = std::remainder(ra1Deg - ra2Deg, 360.0) * std::cos(dec2Deg * kRadPerDeg);
  return std::hypot(dRa, dec1Deg - dec2Deg) * 3600;
}

double EarthDistanceAu(ObjectMotion& motion, double ttJulianDate) {
  const Vector3 earth = PlanetPositionsAu(ttJulianDate)[static_cast<int>(Planet::kEarth)];
  return Length(motion.StateAt(ttJulianDate).positionAu - earth);
}

// The closest approach within a day of `nearTt`: hourly samples, then a golden
// section search to well under a metre.
double ClosestApproachKm(ObjectMotion& motion, double nearTt) {
  double best = nearTt;
  for (double t = nearTt - 1; t <= nearTt + 1; t += 1.0 / 24) {
    if (EarthDistanceAu(motion, t) < EarthDistanceAu(motion, best)) best = t;
  }
  double low = best - 1.0 / 24, high = best + 1.0 / 24;
  constexpr double kGolden = 0.6180339887498949;
  while (high - low > 1e-7) {
    const double a = high - kGolden * (high - low), b = low + kGolden * (high - low);
    if (EarthDistanceAu(motion, a) < EarthDistanceAu(motion, b)) {
      high = b;
    } else {
      low = a;
    }
  }
  return EarthDistanceAu(motion, 0.5 * (low + high)) * kKmPerAu;
}

TEST(CloseApproaches, FollowedAsAnIndependentIntegrationFollowsThem) {
  const auto rows = testing::TableRows(kIndependent);
  ASSERT_EQ(rows.size(), 4u) << kIndependent;
  if (RecordOf("99942").empty()) GTEST_SKIP() << "the real catalogue excerpts are absent";
  // The bounds stand above the independent integration's own spread between
  // two tolerances (0.4 km, 0.7") and well below what each fault above makes.
  constexpr double kFlybyKm = 1.0;
  constexpr double kPlaceArcsec = 1.0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row[0] + " " + row[1] + " " + row[2]);
    auto motion = MotionFromRecord(RecordOf(row[0]), MotionModel::kWithPlanets).motion;
    ASSERT_TRUE(motion);
    if (row[1] == "closest") {
      EXPECT_NEAR(ClosestApproachKm(*motion, std::stod(row[2])), std::stod(row[3]), kFlybyKm);
    } else {
      const auto time = ReadUtcTime(row[2]);
      ASSERT_TRUE(time);
      const PlaceAt at = SkyPlaceAt(*motion, *time, std::nullopt);
      ASSERT_TRUE(at.place) << at.reason;
      EXPECT_LT(SeparationArcsec(at.place->raDeg, at.place->decDeg, std::stod(row[3]),
                                 std::stod(row[4])),
                kPlaceArcsec);
    }
  }
}

TEST(CloseApproaches, SeenFromASiteTheGeocentricPlaceLessTheSitesOwn) {
  // From Munich two hours before the flyby the place is degrees from the
  // geocentric one. The site's GCRS place is ERFA's WGS84 site turned by
  // eraC2t06a (UT1 = UTC, no polar motion); the light takes a few hundredths
  // of a second less from the site, over which the object moves at its speed.
  const std::string record = RecordOf("99942");
  if (record.empty()) GTEST_SKIP() << "the real catalogue excerpts are absent";
  auto motion = MotionFromRecord(record, MotionModel::kWithPlanets).motion;
  ASSERT_TRUE(motion);
  const Site munich{11.57, 48.14, 520};
  const UtcInstant time = *ReadUtcTime("2029-04-13 19:45");
  const SkyPlace geocentric = *SkyPlaceAt(*motion, time, std::nullopt).place;
  const PlaceAt fromSite = SkyPlaceAt(*motion, time, munich);
  ASSERT_TRUE(fromSite.place) << fromSite.reason;

  double itrsM[3];
  ASSERT_EQ(eraGd2gc(1, munich.longitudeDeg * kRadPerDeg, munich.latitudeDeg * kRadPerDeg,
                     munich.heightM, itrsM),
            0);
  double tai1 = 0, tai2 = 0, tt1 = 0, tt2 = 0, celestialToTerrestrial[3][3], siteM[3];
  eraUtctai(time.jd1, time.jd2, &tai1, &tai2);
  eraTaitt(tai1, tai2, &tt1, &tt2);
  eraC2t06a(tt1, tt2, time.jd1, time.jd2, 0, 0, celestialToTerrestrial);
  eraTrxp(celestialToTerrestrial, itrsM, siteM);
  const Vector3 siteAu = Vector3{siteM[0], siteM[1], siteM[2]} / ERFA_DAU;
  double unit[3];
  eraS2c(geocentric.raDeg * kRadPerDeg, geocentric.decDeg * kRadPerDeg, unit);
  const Vector3 fromEarth = Vector3{unit[0], unit[1], unit[2]} * geocentric.deltaAu;
  const double lessLightDays = (fromSite.place->deltaAu - geocentric.deltaAu) / ERFA_DC;
  const Vector3 velocity = EclipticToIcrs(motion->StateAt(tt1 + tt2).velocityAuPerDay);
  const Vector3 expected = fromEarth - siteAu - velocity * lessLightDays;
  double ra = 0, dec = 0;
  double p[3] = {expected.x, expected.y, expected.z};
  eraC2s(p, &ra, &dec);
  EXPECT_GT(SeparationArcsec(geocentric.raDeg, geocentric.decDeg, fromSite.place->raDeg,
                             fromSite.place->decDeg),
            3600);
  EXPECT_LT(SeparationArcsec(fromSite.place->raDeg, fromSite.place->decDeg,
                             eraAnp(ra) / kRadPerDeg, dec / kRadPerDeg),
            0.5);
  EXPECT_NEAR(fromSite.place->deltaAu * kKmPerAu, Length(expected) * kKmPerAu, 0.1);
}

}  // namespace
}  // namespace mpcorb
