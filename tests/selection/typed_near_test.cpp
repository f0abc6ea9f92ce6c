// near: typed with the place in hours and degrees and the radius in arc
// minutes: written as the degrees form ReadNear takes, from the radius inside
// the quotes or after them, and each malformed place named whole.
#include "selection/typed_near.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "selection/near_field.h"

namespace mpcorb {
namespace {

struct Case {
  const char* line;
  double raDeg, decDeg, radiusDeg;
};

TEST(TypedNear, ReadsThePlaceInHoursAndDegreesAndTheRadiusInArcMinutes) {
  const Case cases[] = {
      {"near:\"05 35 17.3 -05 23 28\" 30'", 83.8220833333, -5.3911111111, 0.5},
      {"near:\"05 35 17.3 -05 23 28 30'\"", 83.8220833333, -5.3911111111, 0.5},
      {"near:\"00 00 00 +90 00 00\" 1.5'", 0, 90, 0.025},
      {"near:\"23 59 59.99 -00 30 00\" 10800'", 359.99995833333, -0.5, 180},
      {"near:\"12 00 00 00 00 0.5\" 0.1'", 180, 0.5 / 3600, 0.1 / 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Reading<std::vector<std::string>> read = NearInDegrees(SplitConditionLine(c.line));
    ASSERT_TRUE(read.value) << read.error;
    ASSERT_EQ(read.value->size(), 1u);
    const Reading<NearCondition> near = ReadNear(read.value->front());
    ASSERT_TRUE(near.value) << near.error;
    EXPECT_NEAR(near.value->place.raDeg, c.raDeg, 1e-9);
    EXPECT_NEAR(near.value->place.decDeg, c.decDeg, 1e-9);
    EXPECT_NEAR(near.value->place.radiusDeg, c.radiusDeg, 1e-12);
  }
}

TEST(TypedNear, LeavesEveryOtherConditionAsItIs) {
  const std::vector<std::string> words =
      SplitConditionLine("V:..12 near:83.8,-5.4,0.5 text:\"2007 TA\" 30'");
  const Reading<std::vector<std::string>> read = NearInDegrees(words);
  ASSERT_TRUE(read.value);
  EXPECT_EQ(*read.value, words);
}

TEST(TypedNear, NamesAPlaceOrRadiusThatCannotBeRead) {
  const std::pair<const char*, const char*> cases[] = {
      {"near:\"05 35 17.3 -05 23 28\"", "'near:05 35 17.3 -05 23 28'"},
      {"near:\"05 35 17.3 -05 23 28\" 30", "'near:05 35 17.3 -05 23 28'"},
      {"near:\"05 35 17.3 -05 23 28\" 0'", "'near:05 35 17.3 -05 23 28'"},
      {"near:\"05 35 17.3 -05 23 28\" 10801'", "'near:05 35 17.3 -05 23 28'"},
      {"near:\"24 00 00 +10 00 00\" 30'", "'near:24 00 00 +10 00 00 30''"},
      {"near:\"05 60 00 +10 00 00\" 30'", "'near:05 60 00 +10 00 00 30''"},
      {"near:\"05 35 60 +10 00 00\" 30'", "'near:05 35 60 +10 00 00 30''"},
      {"near:\"05 35 17.3 +90 00 01\" 30'", "'near:05 35 17.3 +90 00 01 30''"},
      {"near:\"05 35 17.3 -91 00 00\" 30'", "'near:05 35 17.3 -91 00 00 30''"},
      {"near:\"05.5 35 17.3 +10 00 00\" 30'", "'near:05.5 35 17.3 +10 00 00 30''"},
      {"near:\"05 35 +10 00 00\" 30'", "'near:05 35 +10 00 00 30''"},
      {"near:\"5h35m17s +10 00 00\" 30'", "'near:5h35m17s +10 00 00 30''"},
      {"near:\"-05 35 17.3 +10 00 00\" 30'", "'near:-05 35 17.3 +10 00 00 30''"},
  };
  for (const auto& [line, quoted] : cases) {
    SCOPED_TRACE(line);
    const Reading<std::vector<std::string>> read = NearInDegrees(SplitConditionLine(line));
    EXPECT_FALSE(read.value);
    EXPECT_EQ(read.error, std::string(quoted) +
                              " is not near:\"hh mm ss.s \xB1"
                              "dd mm ss\" R' (R in arc minutes)");
  }
}

}  // namespace
}  // namespace mpcorb
