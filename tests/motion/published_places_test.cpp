// Places from one catalogue record against ephemerides that orbit services
// published from the full perturbed motion: with the planets the record's own
// orbit should give them within 1", while two-body motion misses by far more,
// so that the model matters.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "motion/object_motion.h"
#include "motion/sky_place.h"
#include "test_files.h"
#include "tests/support/shared_record.h"

namespace mpcorb {
namespace {

const std::filesystem::path kDataDir = MPCORB_SHARED_DATA_DIR;
constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;

std::string RecordOf(const std::string& file, const std::string& packed) {
  return testing::SharedRecord(kDataDir, file, packed);
}

std::vector<std::vector<std::string>> EphemerisRows(const std::string& name) {
  return testing::TableRows(kDataDir / ".." / "ephemeris" / name);
}

// "04 49 53.0" as hours or degrees: the sign of the first field applies to all.
double Sexagesimal(const std::string& text) {
  std::istringstream in(text);
  double a = 0, b = 0, c = 0;
  in >> a >> b >> c;
  const double sign = text.find('-') != std::string::npos ? -1 : 1;
  return sign * (std::abs(a) + b / 60 + c / 3600);
}

double SeparationArcsec(double ra1Deg, double dec1Deg, double ra2Deg, double dec2Deg) {
  const double dRa = (ra1Deg - ra2Deg) * kRadPerDeg * std::cos(dec2Deg * kRadPerDeg);
  const double dDec = (dec1Deg - dec2Deg) * kRadPerDeg;
  return std::hypot(dRa, dDec) / kRadPerDeg * 3600;
}

struct PublishedRow {
  double utcJulianDate, raDeg, decDeg, deltaAu, sunDistanceAu;
};

// The largest separation from the published places, in arc seconds.
double LargestSeparation(const std::string& record, MotionModel model,
                         const std::vector<PublishedRow>& rows) {
  auto motion = MotionFromRecord(record, model).motion;
  EXPECT_TRUE(motion.has_value());
  if (!motion) return 1e9;
  double largest = 0;
  for (const PublishedRow& row : rows) {
    const PlaceAt at = SkyPlaceAt(*motion, {row.utcJulianDate, 0.0}, std::nullopt);
    EXPECT_TRUE(at.place.has_value());
    if (!at.place) continue;
    largest = std::max(largest,
                       SeparationArcsec(at.place->raDeg, at.place->decDeg, row.raDeg, row.decDeg));
  }
  return largest;
}

struct PublishedCase {
  const char* name;
  const char* recordFile;
  const char* packed;
  std::vector<PublishedRow> rows;
  double rowRoundingArcsec;  // half a unit of the published RA and Dec
};

std::vector<PublishedCase> Cases() {
  std::vector<PublishedCase> cases;
  {
    // JPL Horizons, Ceres 2022-06-10 to 07-10, 740-770 days after the K205V epoch.
    PublishedCase ceres{"Ceres 2022", "skyfield_MPCORB.excerpt.DAT", "00001", {}, 0.02};
    for (const auto& f : EphemerisRows("horizons_ceres_2022.tsv")) {
      ceres.rows.push_back(
          {std::stod(f[0]), std::stod(f[1]), std::stod(f[2]), std::stod(f[4]), std::stod(f[3])});
    }
    cases.push_back(ceres);
  }
  {
    // The MPC's service, 1994 XG 2018-07-30 to 08-19, 316-336 days before the K1972
    // epoch; RA to 0.1 s and Dec to 1".
    PublishedCase xg{"1994 XG 2018", "NEA_2019-07_cut.txt", "J94X00G", {}, 0.75};
    for (const auto& f : EphemerisRows("mpes_1994XG_2018.tsv")) {
      xg.rows.push_back({std::stod(f[0]), 15 * Sexagesimal(f[1]), Sexagesimal(f[2]),
                         std::stod(f[3]), std::stod(f[4])});
    }
    cases.push_back(xg);
  }
  return cases;
}

TEST(PublishedPlaces, WithThePlanetsWithinOneArcsecondAndTwoBodyFarther) {
  for (const PublishedCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string record = RecordOf(c.recordFile, c.packed);
    if (record.empty()) GTEST_SKIP() << "the real catalogue excerpts are absent";
    ASSERT_FALSE(c.rows.empty());
    const double withPlanets = LargestSeparation(record, MotionModel::kWithPlanets, c.rows);
    const double twoBody = LargestSeparation(record, MotionModel::kTwoBody, c.rows);
    EXPECT_LT(withPlanets, 1.0);
    // Two-body is off by several arc seconds here, beyond the published rounding.
    EXPECT_GT(twoBody, 3 * (withPlanets + c.rowRoundingArcsec));
  }
}

TEST(PublishedPlaces, DistancesOfCeresAgreeWithHorizons) {
  const std::string record = RecordOf("skyfield_MPCORB.excerpt.DAT", "00001");
  if (record.empty()) GTEST_SKIP() << "the real catalogue excerpts are absent";
  auto motion = MotionFromRecord(record, MotionModel::kWithPlanets).motion;
  ASSERT_TRUE(motion);
  for (const auto& f : EphemerisRows("horizons_ceres_2022.tsv")) {
    const PlaceAt at = SkyPlaceAt(*motion, {std::stod(f[0]), 0.0}, std::nullopt);
    ASSERT_TRUE(at.place);
    // Horizons integrates Ceres with the largest asteroids too: some 150 km.
    EXPECT_NEAR(at.place->sunDistanceAu, std::stod(f[3]), 3e-6);
    EXPECT_NEAR(at.place->deltaAu, std::stod(f[4]), 3e-6);
    // Horizons' angles are of the apparent places, 0.002 degrees from the astrometric ones.
    EXPECT_NEAR(at.place->elongationDeg, std::stod(f[5]), 3e-3);
    EXPECT_NEAR(at.place->phaseAngleDeg, std::stod(f[6]), 3e-3);
    // Horizons' magnitude rests on its own H 3.33 and G 0.12, the record's on 3.4 and 0.15.
    ASSERT_TRUE(at.place->magnitudeV);
    EXPECT_NEAR(*at.place->magnitudeV, std::stod(f[7]), 0.1);
  }
}

TEST(PublishedPlaces, SkyMotionIsTheRateOfThePlace) {
  // The rate and direction given against the places a minute before and after,
  // for a slow main-belt object and a fast near-Earth one.
  for (const auto& [file, packed] : {std::pair{"skyfield_MPCORB.excerpt.DAT", "00001"},
                                     std::pair{"NEA_2019-07_cut.txt", "J94X00G"}}) {
    SCOPED_TRACE(packed);
    const std::string record = RecordOf(file, packed);
    if (record.empty()) GTEST_SKIP() << "the real catalogue excerpts are absent";
    auto motion = MotionFromRecord(record, MotionModel::kWithPlanets).motion;
    ASSERT_TRUE(motion);
    constexpr double kMinute = 1.0 / 1440;
    const UtcInstant time{2458330.5, 0.0};
    const SkyPlace before = *SkyPlaceAt(*motion, AddDays(time, -kMinute), std::nullopt).place;
    const SkyPlace now = *SkyPlaceAt(*motion, time, std::nullopt).place;
    const SkyPlace after = *SkyPlaceAt(*motion, AddDays(time, kMinute), std::nullopt).place;
    const double east = (after.raDeg - before.raDeg) * 3600 / 2 * std::cos(now.decDeg * kRadPerDeg);
    const double north = (after.decDeg - before.decDeg) * 3600 / 2;
    EXPECT_NEAR(now.motionArcsecPerMin, std::hypot(east, north), 1e-3 * now.motionArcsecPerMin);
    const double angle = std::atan2(east, north) / kRadPerDeg;
    EXPECT_NEAR(std::remainder(now.motionPositionAngleDeg - angle, 360.0), 0, 0.1);
  }
}

}  // namespace
}  // namespace mpcorb
