// The orbit drawn for an object: about the barycentre for a distant one, whose
// heliocentric osculating orbit swings with the Sun, and about the Sun for a
// near one, integrated with the planets from its record across 1950-2100.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "motion/barycentric_orbit.h"
#include "motion/object_motion.h"
#include "motion/orbital_elements.h"
#include "motion/planets.h"
#include "tests/support/shared_record.h"

namespace mpcorb {
namespace {

const std::filesystem::path kDataDir = MPCORB_SHARED_DATA_DIR;
constexpr double kJ2000 = 2451545.0;


double Aphelion(const OrbitalElements& orbit) {
  return orbit.semimajorAxisAu * (1 + orbit.eccentricity);
}

struct DistantCase {
  const char* name;
  const char* file;
  const char* packed;
  bool barycentric;
  // The aphelion the drawn orbit keeps to within 3% at every date; 0 for the record's own.
  double aphelionAu;
};

class OrbitToDrawTest : public ::testing::TestWithParam<DistantCase> {};

// 2006 SQ372's record of 2013 gives 1,536 au, its heliocentric orbit 1,380 to
// 2,228 au over these years. Sedna's barycentric aphelion is 936 au at every
// date, where the heliocentric one runs from 877 to 1,048 au about its record's 882.
TEST_P(OrbitToDrawTest, KeepsItsAphelionFrom1950To2100) {
  const DistantCase& object = GetParam();
  const std::string record = mpcorb::testing::SharedRecord(kDataDir, object.file, object.packed);
  if (record.empty()) GTEST_SKIP() << "the real catalogue excerpts are absent";
  MotionOfRecord motion = MotionFromRecord(record, MotionModel::kWithPlanets);
  ASSERT_TRUE(motion.motion) << motion.reason;
  const OrbitalElements& epoch = motion.motion->ElementsAtEpoch();
  EXPECT_EQ(HeliocentricOrbitWanders(epoch), object.barycentric);
  const double expectedAu = object.aphelionAu > 0 ? object.aphelionAu : Aphelion(epoch);
  for (int year = 1950; year <= 2100; year += 5) {
    const double tt = kJ2000 + (year - 2000) * 365.25;
    const HeliocentricState state = motion.motion->StateAt(tt);
    const OrbitAboutCentre drawn = OrbitToDraw(state, epoch);
    ASSERT_EQ(drawn.barycentric, object.barycentric) << year;
    EXPECT_NEAR(Aphelion(drawn.elements), expectedAu, 0.03 * expectedAu) << year;
    // The object lies on the orbit drawn, about the centre it is drawn about.
    const Vector3 fromCentre = state.positionAu - drawn.centreAu;
    const double e = drawn.elements.eccentricity, a = drawn.elements.semimajorAxisAu;
    const double radius = Length(fromCentre);
    EXPECT_GE(radius, a * (1 - e) * (1 - 1e-9)) << year;
    EXPECT_LE(radius, a * (1 + e) * (1 + 1e-9)) << year;
    if (!object.barycentric) {
      EXPECT_EQ(drawn.centreAu, Vector3{});
      EXPECT_EQ(drawn.elements.semimajorAxisAu, OsculatingElements(state).semimajorAxisAu);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Objects, OrbitToDrawTest,
    ::testing::Values(
        DistantCase{"SQ372", "mpcreader/MissingUncertaintyParameter.txt", "U8933", true, 1536},
        DistantCase{"Sedna", "Distant_2019-05.txt", "90377", true, 936},
        // Near ones: an inner belt asteroid and a near-Earth one, whose
        // heliocentric orbits are the steadier.
        DistantCase{"Ceres", "skyfield_MPCORB.excerpt.DAT", "00001", false, 0},
        DistantCase{"Eros", "NEA_2019-07_cut.txt", "00433", false, 0}),
    [](const ::testing::TestParamInfo<DistantCase>& info) { return info.param.name; });

// The barycentre lies within a few solar radii of the Sun and moves at the
// Sun's swing, some 13 m/s at most from Jupiter, 16 with every planet in line.
TEST(BarycentreTest, StaysNearTheSunAndMovesAtItsSwing) {
  constexpr double kMetresPerSecond = 1.495978707e11 / 86400;
  for (int year = 1950; year <= 2100; year += 10) {
    const HeliocentricState barycentre = BarycentreStateAt(kJ2000 + (year - 2000) * 365.25);
    EXPECT_LT(Length(barycentre.positionAu), 0.011) << year;
    const double speed = Length(barycentre.velocityAuPerDay) * kMetresPerSecond;
    EXPECT_GT(speed, 5) << year;
    EXPECT_LT(speed, 16.1) << year;
  }
  EXPECT_NEAR(SolarSystemGmAu3PerDay2() / kSunGmAu3PerDay2, 1.00134, 1e-5);
}

}  // namespace
}  // namespace mpcorb
