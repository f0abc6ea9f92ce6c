// The constellation of a place, against astropy's get_constellation (5.2,
// Debian's python3-astropy) for bright stars and for pairs of points on
// either side of a boundary, 0.05 degree apart.
#include <gtest/gtest.h>

#include <array>

#include "motion/constellation.h"

namespace mpcorb {
namespace {

TEST(Constellation, BrightStarsAndPointsBesideABoundary) {
  struct Case {
    double raDeg, decDeg;
    const char* abbreviation;
    const char* name;
  };
  const Case cases[] = {
      {88.7929, 7.4071, "Ori", "Orion"},  // Betelgeuse
      {37.9546, 89.2641, "UMi", "Ursa Minor"},  // Polaris
      {101.2872, -16.7161, "CMa", "Canis Major"},  // Sirius
      {279.2347, 38.7837, "Lyr", "Lyra"},  // Vega
      {344.4127, -29.6222, "PsA", "Piscis Austrinus"},  // Fomalhaut
      {0, -89.9, "Oct", "Octans"},
      {0, 0, "Psc", "Pisces"},
      {180, 0, "Vir", "Virgo"},
      {266.4, -29.0, "Sgr", "Sagittarius"},
      {213.9153, 19.1824, "Boo", "Bo\xC3\xB6tes"},  // Arcturus
      // Each of the next three changes constellation 0.05 degree away, and
      // not 60" away, in astropy's answer.
      {326.3013, 28.5249, "Peg", "Pegasus"},
      {326.3013, 28.5749, "Cyg", "Cygnus"},
      {186.7594, 31.3379, "CVn", "Canes Venatici"},
      {186.7594, 31.2879, "Com", "Coma Berenices"},
      {284.6930, -11.0055, "Sct", "Scutum"},
      {284.7430, -11.0055, "Aql", "Aquila"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ConstellationName& found = ConstellationAt(c.raDeg, c.decDeg);
    EXPECT_EQ(found.abbreviation, c.abbreviation);
    EXPECT_EQ(found.name, c.name);
  }
}

TEST(Constellation, EveryZoneNamesOneOfTheEightyEight) {
  // Every constellation holds at least one zone, and every zone is a band of
  // RA within one day.
  std::array<bool, kConstellationCount> named{};
  for (const ConstellationZone& zone : kConstellationZones) {
    ASSERT_LT(zone.name, kConstellationCount);
    named[zone.name] = true;
    EXPECT_LT(zone.raLowHours, zone.raHighHours);
    EXPECT_GE(zone.raLowHours, 0);
    EXPECT_LE(zone.raHighHours, 24);
  }
  for (std::size_t index = 0; index < kConstellationCount; ++index) {
    EXPECT_TRUE(named[index]) << kConstellationNames[index].abbreviation;
  }
  EXPECT_EQ(kConstellationZones.back().decLowDeg, -90);
}

}  // namespace
}  // namespace mpcorb
