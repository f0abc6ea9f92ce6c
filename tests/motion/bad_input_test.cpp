// What the motion layer refuses, and the reason it gives: records without the
// elements a motion needs or with an orbit that is not elliptic, times outside
// the years ERFA's Earth serves, orbits too tight to follow, and an
// integration stopped. Sites: site_text_test.cpp.
#include <gtest/gtest.h>

#include <stop_token>
#include <string>

#include "motion/night_events.h"
#include "motion/object_motion.h"
#include "motion/sky_place.h"

namespace mpcorb {
namespace {

// Ceres in the skyfield excerpt (epoch K205V).
const std::string kCeres =
    "00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009"
    "   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres"
    "              201909";

// kCeres with columns [start, start + text's length) replaced by text (1-based).
std::string WithColumns(std::size_t start, const std::string& text) {
  std::string line = kCeres;
  line.replace(start - 1, text.size(), text);
  return line;
}

TEST(BadInput, RecordsWithoutAMotion) {
  struct Case {
    std::string line;
    const char* reason;
  };
  const Case cases[] = {
      {kCeres.substr(0, 25), "no position: the record has no mean anomaly"},
      {WithColumns(21, "     "), "no position: the record has no epoch"},
      {WithColumns(21, "K20Z1"), "no position: the record has no epoch"},
      {WithColumns(27, "         "), "no position: the record has no mean anomaly"},
      {WithColumns(27, "162.6x631"), "no position: the record has no mean anomaly"},
      // from_chars past a '+' would read "-2.68631".
      {WithColumns(27, "+-2.68631"), "no position: the record has no mean anomaly"},
      {WithColumns(38, "         "), "no position: the record has no argument of perihelion"},
      {WithColumns(49, "         "), "no position: the record has no ascending node"},
      {WithColumns(60, "         "), "no position: the record has no inclination"},
      {WithColumns(71, "         "), "no position: the record has no eccentricity"},
      {WithColumns(71, "1.0000000"), "no position: the orbit is not elliptic"},
      {WithColumns(71, "1.2000000"), "no position: the orbit is not elliptic"},
      {WithColumns(81, "           ").substr(0, 92),
       "no position: the record has no semimajor axis"},
      {WithColumns(81,
                   "           "
                   "            "),
       "no position: the record has no semimajor axis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const MotionOfRecord result = MotionFromRecord(c.line, MotionModel::kWithPlanets);
    EXPECT_FALSE(result.motion);
    EXPECT_EQ(result.reason, c.reason);
  }
}

TEST(BadInput, EitherOfMeanMotionAndAxisIsEnough) {
  const auto withoutN = MotionFromRecord(WithColumns(81, "           "), MotionModel::kTwoBody);
  const auto withoutA = MotionFromRecord(WithColumns(93, "           "), MotionModel::kTwoBody);
  const auto both = MotionFromRecord(kCeres, MotionModel::kTwoBody);
  ASSERT_TRUE(withoutN.motion && withoutA.motion && both.motion);
  EXPECT_NEAR(withoutA.motion->ElementsAtEpoch().semimajorAxisAu, 2.7676569, 1e-6);
  EXPECT_NEAR(withoutN.motion->ElementsAtEpoch().meanMotionDegPerDay, 0.21406009, 1e-7);
  // Below some 2.95 au the printed n decides and a follows from it.
  EXPECT_EQ(both.motion->ElementsAtEpoch().meanMotionDegPerDay, 0.21406009);
  // Blank H gives no magnitude; blank G the standard 0.15.
  const auto blank = MotionFromRecord(WithColumns(9, "           "), MotionModel::kTwoBody);
  ASSERT_TRUE(blank.motion);
  EXPECT_FALSE(blank.motion->AbsoluteMagnitudeH());
  EXPECT_EQ(blank.motion->SlopeG(), 0.15);
}

TEST(BadInput, TimesOutsideTheYearsOfTheEarthsTheory) {
  auto motion = MotionFromRecord(kCeres, MotionModel::kTwoBody).motion;
  ASSERT_TRUE(motion);
  for (const char* text :
       {"1899-12-31 23:59:59", "2101-01-01 00:00:00", "3000-06-01 00:00", "9999-12-31 23:59"}) {
    SCOPED_TRACE(text);
    const auto time = ReadUtcTime(text);
    ASSERT_TRUE(time);
    const PlaceAt at = SkyPlaceAt(*motion, *time, std::nullopt);
    EXPECT_FALSE(at.place);
    EXPECT_EQ(at.reason, "no position: the time lies outside 1900-2100");
  }
  for (const char* text : {"1900-01-01 00:00:00", "2100-12-31 23:59:59"}) {
    EXPECT_TRUE(SkyPlaceAt(*motion, *ReadUtcTime(text), std::nullopt).place) << text;
  }
  for (const char* text : {"2101-01-01 00:00", "2100-12-31 12:00", "1899-12-31 23:00"}) {
    SCOPED_TRACE(text);
    const NightEvents outside = EventsOfNight(*motion, *ReadUtcTime(text), Site{0, 45, 0});
    EXPECT_FALSE(outside.rises || outside.transits || outside.sets);
    EXPECT_FALSE(outside.neverRises || outside.neverSets);
    const Night night = NightAround(*ReadUtcTime(text), Site{0, 45, 0});
    EXPECT_FALSE(night.sunset || night.sunrise);
  }
}

TEST(BadInput, AnOrbitTooTightToFollowIsRefusedBeforeAnyWork) {
  // n blank and a = 0.01 au: a period of 8.8 hours, which would take the
  // integration some two million steps over 50 years; a day is followed.
  const std::string tight = WithColumns(81, "             0.0100000");
  struct Case {
    const char* time;
    const char* reason;
  };
  const Case cases[] = {
      {"2070-05-31 00:00", "the orbit is too tight to follow over 18262 days"},
      {"1990-05-31 00:00", "the orbit is too tight to follow over 10958 days"},
      {"2020-06-01 00:00", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    auto motion = MotionFromRecord(tight, MotionModel::kWithPlanets).motion;
    ASSERT_TRUE(motion);
    const PlaceAt at = SkyPlaceAt(*motion, *ReadUtcTime(c.time), std::nullopt);
    if (*c.reason == 0) {
      EXPECT_TRUE(at.place) << at.reason;
      continue;
    }
    EXPECT_FALSE(at.place);
    EXPECT_EQ(at.reason, std::string("no position: ") + c.reason);
    EXPECT_EQ(motion->ForceEvaluations(), 0);
  }
}

TEST(BadInput, AStoppedIntegrationKeepsWhatItHadAndGoesOnFromThere) {
  const ObjectMotion fresh = *MotionFromRecord(kCeres, MotionModel::kWithPlanets).motion;
  const UtcInstant far = *ReadUtcTime("2040-01-01 00:00");
  ObjectMotion motion = fresh;
  std::stop_source stop;
  motion.StopWhen(stop.get_token());
  ASSERT_TRUE(SkyPlaceAt(motion, *ReadUtcTime("2021-01-01 00:00"), std::nullopt).place);
  const long evaluations = motion.ForceEvaluations();
  stop.request_stop();
  const PlaceAt stopped = SkyPlaceAt(motion, far, std::nullopt);
  EXPECT_FALSE(stopped.place);
  EXPECT_EQ(stopped.reason, "no position: stopped");
  EXPECT_EQ(motion.ForceEvaluations(), evaluations);
  // A time already integrated is still served; with a new token the
  // integration goes on to the place a fresh one gives.
  EXPECT_TRUE(SkyPlaceAt(motion, *ReadUtcTime("2020-12-01 00:00"), std::nullopt).place);
  motion.StopWhen({});
  const PlaceAt resumed = SkyPlaceAt(motion, far, std::nullopt);
  ObjectMotion whole = fresh;
  const PlaceAt direct = SkyPlaceAt(whole, far, std::nullopt);
  ASSERT_TRUE(resumed.place && direct.place);
  EXPECT_EQ(resumed.place->raDeg, direct.place->raDeg);
  EXPECT_EQ(resumed.place->decDeg, direct.place->decDeg);
}

}  // namespace
}  // namespace mpcorb
