// Sites as they are typed: the comma form, degrees with hemisphere letters,
// degrees, minutes and seconds, and the reasons for what is refused.
#include <gtest/gtest.h>

#include <string>

#include "motion/site_text.h"

namespace mpcorb {
namespace {

// The comma form takes longitude first; in the other form the letters tell which is which, so
// either order gives the same site.
TEST(SiteText, ReadsEachForm) {
  struct Case {
    const char* text;
    double longitudeDeg, latitudeDeg, heightM;
  };
  // 48 08 24N is 48 + 8/60 + 24/3600 = 48.14 degrees, and 34.2' equals 34'12". In "0 30S" the sign
  // comes from the letter, so it survives zero degrees and gives -0.5. The limits themselves are
  // accepted, and 360 stays 360 rather than becoming 0. Literals are split after an \x escape
  // because the escape would otherwise take in the digits that follow.
  const Case cases[] = {
      {"-70.7367,-30.2407,2200", -70.7367, -30.2407, 2200},
      {"360,90,10000", 360, 90, 10000},
      {"-180,-90,-500", -180, -90, -500},
      {" 10.5, +45 , 0 ", 10.5, 45, 0},
      {"48.14N 11.57E 520m", 11.57, 48.14, 520},
      {"11.57E 48.14N 520", 11.57, 48.14, 520},
      {"48.14n 11.57e", 11.57, 48.14, 0},
      {"30.2407S 70.7367W 2200m", -70.7367, -30.2407, 2200},
      {"33.9S 18.4E -5m", 18.4, -33.9, -5},
      {"48 08 24N 11 34 12E 520m", 11.57, 48.14, 520},
      {"48\xC2\xB0" "08'24\"N 11\xC2\xB0" "34'12\"E 520 m", 11.57, 48.14, 520},
      {"48d08m24sN 11d34m12sE", 11.57, 48.14, 0},
      {"48\xC2\xB0" "08\xE2\x80\xB2" "24\xE2\x80\xB3N 11\xC2\xB0" "34.2'E", 11.57, 48.14, 0},
      {"90N 180W", -180, 90, 0},
      {"0 30S 0 15W", -0.25, -0.5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SiteReading reading = ReadSite(c.text);
    // The site is dereferenced below, so a refused text must end the test here, with its reason
    // printed.
    ASSERT_TRUE(reading.site) << reading.reason;
    EXPECT_TRUE(reading.reason.empty());
    // Angles summed from minutes and seconds carry rounding, hence the tolerance; the height is
    // compared exactly.
    EXPECT_NEAR(reading.site->longitudeDeg, c.longitudeDeg, 1e-9);
    EXPECT_NEAR(reading.site->latitudeDeg, c.latitudeDeg, 1e-9);
    EXPECT_EQ(reading.site->heightM, c.heightM);
  }
}

TEST(SiteText, RefusesWithAReason) {
  // The general answer, expected for blank text, for text like neither form, and for a lone
  // latitude.
  const std::string forms =
      "a site is LON,LAT,HEIGHT or like 48.14N 11.57E 520m or 48 08 24N 11 34 12E 520m";
  struct Case {
    const char* text;
    std::string reason;
  };
  // Which reason is given depends on how the text is split. Without a comma "10;45;0" is judged as
  // the letter form. In "48.14 11.57E" both numbers belong to the E, as degrees and minutes, so
  // the fraction is refused and not a missing letter. Longitude may reach 360 with commas but only
  // 180 with a letter.
  const Case cases[] = {
      {"", forms},
      {"   ", forms},
      {"Munich", forms},
      {"10,45", "LON,LAT,HEIGHT needs three numbers"},
      {"10,45,0,0", "LON,LAT,HEIGHT needs three numbers"},
      {"a,45,0", "LON,LAT,HEIGHT needs three numbers"},
      {"10,45,", "LON,LAT,HEIGHT needs three numbers"},
      {"0,0,nan", "LON,LAT,HEIGHT needs three numbers"},
      {"0,0,inf", "LON,LAT,HEIGHT needs three numbers"},
      {"+-10,45,0", "LON,LAT,HEIGHT needs three numbers"},
      {"10,+-45,0", "LON,LAT,HEIGHT needs three numbers"},
      {"360.1,0,0", "the longitude lies outside -180..360"},
      {"-180.1,0,0", "the longitude lies outside -180..360"},
      {"0,90.5,0", "the latitude lies outside -90..90"},
      {"0,-91,0", "the latitude lies outside -90..90"},
      {"0,0,10001", "the height lies outside -500..10000 m"},
      {"0,0,-501", "the height lies outside -500..10000 m"},
      {"10;45;0", "each of latitude and longitude ends in N, S, E or W"},
      {"48.14N 11.57", "each of latitude and longitude ends in N, S, E or W"},
      {"48.14 11.57E", "only the last of degrees, minutes and seconds has a fraction"},
      {"48.14N", forms},
      {"48.14N 11.57N", "a site needs one latitude (N or S) and one longitude (E or W)"},
      {"11E 12W", "a site needs one latitude (N or S) and one longitude (E or W)"},
      {"91N 11E", "the latitude lies outside 0..90 N or S"},
      {"48N 181E", "the longitude lies outside 0..180 E or W"},
      {"48 60N 11E", "minutes and seconds lie below 60"},
      {"48 08 60N 11E", "minutes and seconds lie below 60"},
      {"48.5 08N 11E", "only the last of degrees, minutes and seconds has a fraction"},
      {"48N 11E 520km", "the height is a number of metres, as 520m"},
      {"48N 11E 520m 3", "the height is a number of metres, as 520m"},
      {"48N 11E 20000m", "the height lies outside -500..10000 m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SiteReading reading = ReadSite(c.text);
    EXPECT_FALSE(reading.site);
    // The whole wording is compared, so a message changed in ReadSite must be changed here too.
    EXPECT_EQ(reading.reason, c.reason);
  }
}

}  // namespace
}  // namespace mpcorb
