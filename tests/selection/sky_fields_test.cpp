// The sky's fields in a list: each field's column is the sweep's figure of
// that record, whichever fields are read together and on however many
// threads; a record that cannot be placed meets no sky condition and sorts
// last; two times are two columns; a time outside the sweep's years is
// refused once.
#include "selection/sky_fields.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stop_token>
#include <string>
#include <vector>

#include "catalogue/c_locale_names.h"
#include "motion/object_motion.h"
#include "motion/sky_sweep.h"
#include "selection/catalogue_columns.h"
#include "selection/cell_text.h"
#include "selection/conditions.h"
#include "selection/near_field.h"
#include "selection/object_list.h"

namespace mpcorb {
namespace {

// The lines of the real near-Earth excerpt; none where the excerpts are absent.
std::vector<std::string> NearEarthExcerpt() {
  std::ifstream in(std::filesystem::path(MPCORB_SHARED_DATA_DIR) / "NEA_2019-07_cut.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Ceres (epoch K205V) with its mean anomaly replaced.
std::string CeresAt(double meanAnomalyDeg) {
  std::string line =
      "00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009"
      "   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres"
      "              201909";
  char m[16];
  std::snprintf(m, sizeof m, "%9.5f", meanAnomalyDeg);
  line.replace(26, 9, m);
  return line;
}

class SkyList : public ::testing::Test {
 protected:
  SkyList() {
    for (int i = 0; i < 700; ++i) lines_.push_back(CeresAt(std::fmod(i * 13.7, 360.0)));
    lines_[5].replace(70, 9, "1.0100000");  // an open orbit
    lines_[6].replace(8, 5, "     ");       // no H: no V
    std::vector<std::string_view> views(lines_.begin(), lines_.end());
    records_ = RecordList::FromLines(views);
  }

  std::vector<std::string> lines_;
  RecordList records_;
};

TEST_F(SkyList, ColumnsAreTheSweepsFiguresAndConditionsAndSortsUseThem) {
  CatalogueSky sky(records_, 3);
  const UtcInstant time = *ReadUtcTime("2020-06-01 02:00:00");
  const Site site{-70.7365, -30.2406, 2715};
  const FieldsWithSky fields = FieldsAt(sky, time, site);
  ASSERT_TRUE(fields.reason.empty());
  CatalogueColumns columns(records_, 3);
  std::vector<const ObjectField*> sky10;
  for (const char* name : kSkyFieldNames) sky10.push_back(fields.fields.Find(name));
  const auto read = columns.Read(sky10);
  ASSERT_TRUE(read);
  const SweepFrame frame = *SweepFrameAt(time, site).frame;
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    const SweptPlace p = SweptPlaceOf(sky.Elements(), frame, k);
    const double expected[] = {
        p.magnitudeV,    p.raDeg,         p.decDeg,      p.deltaAu,    p.sunDistanceAu,
        p.elongationDeg, p.phaseAngleDeg, p.altitudeDeg, p.azimuthDeg, p.motionArcsecPerHour};
    for (std::size_t f = 0; f < sky10.size(); ++f) {
      const double value = read->columns[f].values[k];
      if (std::isnan(expected[f])) {
        EXPECT_TRUE(std::isnan(value)) << k << ' ' << kSkyFieldNames[f];
      } else {
        EXPECT_EQ(value, expected[f]) << k << ' ' << kSkyFieldNames[f];
      }
    }
  }
  EXPECT_TRUE(std::isnan(read->columns[1].values[5]));  // the open orbit has no place
  EXPECT_TRUE(std::isnan(read->columns[0].values[6]) &&
              !std::isnan(read->columns[1].values[6]));

  // A list: every object placed high enough, sorted by V; the one without V
  // last, the open orbit nowhere.
  const auto conditions = ReadConditions(std::vector<std::string>{"alt:-90.."}, fields.fields);
  ASSERT_TRUE(conditions.value) << conditions.error;
  ListWorkspace workspace;
  std::vector<std::uint32_t> rows;
  ASSERT_TRUE(SelectObjects(columns, *conditions.value, *ReadSortOrder("V", fields.fields).value,
                            CLocaleNamesEqual, workspace, rows));
  EXPECT_EQ(rows.size(), lines_.size() - 1);
  EXPECT_EQ(rows.back(), 6u);
  for (std::size_t i = 1; i + 1 < rows.size(); ++i)
    EXPECT_LE(read->columns[0].values[rows[i - 1]], read->columns[0].values[rows[i]]);

  // Another time is another column, over the same arrays.
  const FieldsWithSky later = FieldsAt(sky, AddDays(time, 1), site);
  const ObjectField* laterRa = later.fields.Find("ra");
  EXPECT_NE(laterRa->source.key, sky10[1]->source.key);
  const auto again = columns.Read(std::vector<const ObjectField*>{laterRa});
  EXPECT_NE(again->columns[0].values[0], read->columns[1].values[0]);
}

TEST_F(SkyList, ATimeOutsideTheYearsIsRefusedOnceAndPlacesNothing) {
  CatalogueSky sky(records_, 2);
  const FieldsWithSky fields = FieldsAt(sky, *ReadUtcTime("2101-01-01 00:00"), std::nullopt);
  EXPECT_EQ(fields.reason, "no position: the time lies outside 1900-2100");
  CatalogueColumns columns(records_, 2);
  const auto read = columns.Read(std::vector<const ObjectField*>{fields.fields.Find("V")});
  for (std::size_t k = 0; k < lines_.size(); ++k)
    EXPECT_TRUE(std::isnan(read->columns[0].values[k]));
  // The record's own fields are there as ever.
  EXPECT_NE(fields.fields.Find("H"), nullptr);
  EXPECT_FALSE(IsSkyField(*fields.fields.Find("H")));
  EXPECT_TRUE(IsSkyField(*fields.fields.Find("V")));
}

}  // namespace
}  // namespace mpcorb

namespace mpcorb {
namespace {

// The Sun's altitude from a site by ERFA's own reduction of its geocentric
// place (eraAtco13), apart from the sweep.
double SunAltitudeByErfa(UtcInstant time, const Site& site) {
  double helio[2][3], bary[2][3];
  eraEpv00(TtJulianDate(time), 0, helio, bary);
  double toSun[3] = {-helio[0][0], -helio[0][1], -helio[0][2]};
  double ra = 0, dec = 0;
  eraC2s(toSun, &ra, &dec);
  double az = 0, zenith = 0, ha = 0, d = 0, r = 0, eo = 0;
  constexpr double kRad = 3.14159265358979323846 / 180;
  eraAtco13(ra, dec, 0, 0, 0, 0, time.jd1, time.jd2, 0, site.longitudeDeg * kRad,
            site.latitudeDeg * kRad, site.heightM, 0, 0, 0, 0, 0, 0.55, &az, &zenith, &ha, &d, &r,
            &eo);
  return 90 - zenith / kRad;
}

TEST(SkyNight, DarkListsEveryObjectAboveTheAltitudeForHalfAnHourOfAFinelySampledNight) {
  std::ifstream in(std::filesystem::path(MPCORB_SHARED_DATA_DIR) / "NEA_2019-07_cut.txt");
  std::vector<std::string> lines;
  std::string line;
  for (int k = 0; std::getline(in, line); ++k) {
    if (k % 60 == 0) lines.push_back(line);
  }
  if (lines.empty()) GTEST_SKIP() << "the real catalogue excerpts are absent";
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  const RecordList records = RecordList::FromLines(views);
  const Site site{-70.7365, -30.2406, 2715};
  const UtcInstant time = *ReadUtcTime("2019-07-20 03:15:00");
  constexpr double kAltitude = 30;
  CatalogueSky sky(records, 2);
  const FieldsWithSky fields = FieldsAt(sky, time, site);
  CatalogueColumns columns(records, 2);
  const auto condition = DarkAsRange("dark:30");
  ASSERT_EQ(*condition.value, "maxalt:30..");
  const auto conditions = ReadConditions(std::vector<std::string>{*condition.value}, fields.fields);
  ListWorkspace workspace;
  std::vector<std::uint32_t> rows;
  ASSERT_TRUE(SelectObjects(columns, *conditions.value, {}, CLocaleNamesEqual, workspace, rows));
  const auto read = columns.Read(
      std::vector<const ObjectField*>{fields.fields.Find("maxalt"), fields.fields.Find("best")});

  // The night sampled every minute from the same start, by the one-object place.
  const UtcInstant start = NightSamples(time, site).front();
  std::vector<UtcInstant> dark;
  for (int minute = 0; minute <= 24 * 60; ++minute) {
    const UtcInstant at = AddDays(start, minute / 1440.0);
    if (SunAltitudeByErfa(at, site) < kDarkSunAltitudeDeg) dark.push_back(at);
  }
  ASSERT_GT(dark.size(), 300u);  // a July night in Chile
  int listed = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    MotionOfRecord motion = MotionFromRecord(lines[k], MotionModel::kTwoBody);
    if (!motion.motion) continue;
    double highest = -90;
    int longestRun = 0, run = 0;
    for (const UtcInstant at : dark) {
      const double altitude = *SkyPlaceAt(*motion.motion, at, site).place->altitudeDeg;
      highest = std::max(highest, altitude);
      run = altitude > kAltitude ? run + 1 : 0;
      longestRun = std::max(longestRun, run);
    }
    const bool inList = std::find(rows.begin(), rows.end(), k) != rows.end();
    SCOPED_TRACE(lines[k].substr(0, 7));
    // Above the altitude for 30 minutes of darkness: listed. Listed: above it
    // at a dark sample, which the fine sampling holds too.
    if (longestRun >= 30) {
      EXPECT_TRUE(inList);
    }
    if (inList) {
      ++listed;
      EXPECT_GE(highest, kAltitude - 1e-4);
      // The sampled highest lies below the finely sampled one by no more than
      // a step's altitude (0.25 degrees a minute at most), where the highest
      // is at dawn or dusk, and never above it.
      EXPECT_LE(read->columns[0].values[k], highest + 1e-4);
      EXPECT_GE(read->columns[0].values[k], highest - 0.25 * kNightStepMinutes);
      const double best = read->columns[1].values[k];
      EXPECT_NEAR(*SkyPlaceAt(*motion.motion, {best, 0}, site).place->altitudeDeg,
                  read->columns[0].values[k], 1e-4);
    }
  }
  EXPECT_GT(listed, 3);
}

}  // namespace
}  // namespace mpcorb

namespace mpcorb {
namespace {

// Every object of the near-Earth excerpt, found by near at its own integrated
// place as `position` gives it, and shown there in ra and dec; from a site
// too, for the objects passing the Earth; and lists at wide places, equal to
// the objects whose integrated places lie within the radius, every object
// placed.
TEST(SkyNear, EveryObjectAtItsIntegratedPlaceAndWideListsAsPlacingEveryObject) {
  const std::vector<std::string> lines = NearEarthExcerpt();
  if (lines.empty()) GTEST_SKIP() << "the real catalogue excerpts are absent";
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  const RecordList records = RecordList::FromLines(views);
  CatalogueSky sky(records, 4);
  CatalogueColumns columns(records, 4);
  ListWorkspace workspace;
  // The list near a place, and the ra and dec it shows for record `shown`.
  struct NearList {
    std::vector<std::uint32_t> rows;
    double shownRaDeg = 0, shownDecDeg = 0;
  };
  const auto nearListFrom = [&](UtcInstant time, const std::optional<Site>& site, double ra,
                                double dec, double radius, MotionModel model,
                                std::size_t shown = 0) {
    char text[96];
    std::snprintf(text, sizeof text, "near:%.9f,%.9f,%.9f", ra, dec, radius);
    const Reading<NearCondition> near = ReadNear(text);
    EXPECT_TRUE(near.value) << near.error;
    const FieldsWithSky fields = FieldsAt(sky, time, site, near.value->place, model);
    const auto conditions =
        ReadConditions(std::vector<std::string>{near.value->range}, fields.fields);
    EXPECT_TRUE(conditions.value) << conditions.error;
    NearList list;
    EXPECT_TRUE(
        SelectObjects(columns, *conditions.value, {}, CLocaleNamesEqual, workspace, list.rows));
    list.shownRaDeg = FieldValue(*fields.fields.Find("ra"), records, shown);
    list.shownDecDeg = FieldValue(*fields.fields.Find("dec"), records, shown);
    return list;
  };
  const auto nearList = [&](UtcInstant time, double ra, double dec, double radius,
                            MotionModel model) {
    return nearListFrom(time, std::nullopt, ra, dec, radius, model).rows;
  };
  const auto contains = [](const std::vector<std::uint32_t>& rows, std::size_t k) {
    return std::find(rows.begin(), rows.end(), k) != rows.end();
  };

  // 18 days after the epoch.
  const UtcInstant time = *ReadUtcTime("2019-07-20 03:15:00");
  std::vector<std::optional<SkyPlace>> integrated(lines.size());
  bool nearTheEarth = false, missedByTwoBody = false;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    MotionOfRecord motion = MotionFromRecord(lines[k], MotionModel::kWithPlanets);
    if (!motion.motion) continue;
    integrated[k] = SkyPlaceAt(*motion.motion, time, std::nullopt).place;
    const SkyPlace& place = *integrated[k];
    SCOPED_TRACE(lines[k].substr(0, 7));
    const NearList list = nearListFrom(time, std::nullopt, place.raDeg, place.decDeg, 1e-4,
                                       MotionModel::kWithPlanets, k);
    ASSERT_TRUE(contains(list.rows, k));
    EXPECT_EQ(list.shownRaDeg, place.raDeg);
    EXPECT_EQ(list.shownDecDeg, place.decDeg);
    if (place.deltaAu < 0.05) {
      nearTheEarth = true;
      missedByTwoBody |=
          !contains(nearList(time, place.raDeg, place.decDeg, 1e-4, MotionModel::kTwoBody), k);
      // From a site such an object stands degrees from its geocentric place:
      // the list finds and shows it at its place from the site.
      const Site site{-70.7365, -30.2406, 2715};
      const SkyPlace fromSite = *SkyPlaceAt(*motion.motion, time, site).place;
      const NearList seen = nearListFrom(time, site, fromSite.raDeg, fromSite.decDeg, 1e-4,
                                         MotionModel::kWithPlanets, k);
      EXPECT_TRUE(contains(seen.rows, k));
      EXPECT_NEAR(seen.shownRaDeg, fromSite.raDeg, 1e-7);
      EXPECT_NEAR(seen.shownDecDeg, fromSite.decDeg, 1e-7);
      EXPECT_GT(std::hypot(fromSite.raDeg - place.raDeg, fromSite.decDeg - place.decDeg), 0.01);
    }
  }
  EXPECT_TRUE(nearTheEarth);
  // Two-body alone misses such an object: the integration decides.
  EXPECT_TRUE(missedByTwoBody);

  struct Wide {
    double ra, dec, radius;
  };
  for (const Wide wide : {Wide{80, -30, 10}, Wide{200, 10, 25}, Wide{300, -60, 40}}) {
    const std::vector<std::uint32_t> rows =
        nearList(time, wide.ra, wide.dec, wide.radius, MotionModel::kWithPlanets);
    std::vector<std::uint32_t> expected;
    double a[3], b[3];
    eraS2c(wide.ra * 3.14159265358979323846 / 180, wide.dec * 3.14159265358979323846 / 180, a);
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (!integrated[k]) continue;
      eraS2c(integrated[k]->raDeg * 3.14159265358979323846 / 180,
             integrated[k]->decDeg * 3.14159265358979323846 / 180, b);
      if (eraSepp(a, b) * 180 / 3.14159265358979323846 <= wide.radius)
        expected.push_back(static_cast<std::uint32_t>(k));
    }
    EXPECT_EQ(rows, expected) << wide.ra << ' ' << wide.dec;
    EXPECT_FALSE(expected.empty());
  }
}

// A near search stopped part-way (as a list cancelled or replaced stops it)
// keeps nothing half-done: asked again, it lists what a search never stopped
// lists.
TEST(SkyNear, AStoppedSearchAskedAgainListsAsOneNeverStopped) {
  const std::vector<std::string> lines = NearEarthExcerpt();
  if (lines.empty()) GTEST_SKIP() << "the real catalogue excerpts are absent";
  const std::vector<std::string_view> views(lines.begin(), lines.end());
  const RecordList records = RecordList::FromLines(views);
  const UtcInstant time = *ReadUtcTime("2019-07-20 03:15:00");
  const NearPlace place{200, 10, 25};
  const auto listOf = [&](CatalogueSky& sky, bool stoppedFirst) {
    const FieldsWithSky fields = FieldsAt(sky, time, std::nullopt, place, MotionModel::kWithPlanets);
    const ObjectField& near = *fields.fields.Find("near");
    if (stoppedFirst) {
      std::stop_source stop;
      stop.request_stop();
      EXPECT_FALSE(near.source.prepare(records, stop.get_token()));
    }
    const auto conditions = ReadConditions(std::vector<std::string>{"near:..25"}, fields.fields);
    EXPECT_TRUE(conditions.value) << conditions.error;
    CatalogueColumns columns(records, 4);
    ListWorkspace workspace;
    std::vector<std::uint32_t> rows;
    EXPECT_TRUE(SelectObjects(columns, *conditions.value, {}, CLocaleNamesEqual, workspace, rows));
    return rows;
  };
  CatalogueSky stopped(records, 4), neverStopped(records, 4);
  const std::vector<std::uint32_t> rows = listOf(stopped, true);
  EXPECT_FALSE(rows.empty());
  EXPECT_EQ(rows, listOf(neverStopped, false));
}

// Years from the epoch two-body motion is degrees off and some objects pass
// the Earth: still every object of the near-Earth excerpt is a candidate at
// its own integrated place, by its margin or by the pass that moved it, on
// either side of the epoch.
TEST(SkyNear, EveryObjectIsACandidateAtItsIntegratedPlaceYearsFromItsEpoch) {
  const std::vector<std::string> lines = NearEarthExcerpt();
  if (lines.empty()) GTEST_SKIP() << "the real catalogue excerpts are absent";
  // Each object alone, as a catalogue of one record: the rules are the
  // object's own.
  std::vector<RecordList> alone;
  std::vector<SweepElements> elements;
  for (const std::string& line : lines) {
    alone.push_back(RecordList::FromLines(std::vector<std::string_view>{line}));
    elements.push_back(SweepElements::FromRecords(alone.back(), 1));
  }
  const double epoch = elements.front().LatestEpochTtJulianDate();
  bool passed = false;
  for (const double days : {-548.0, 1095.0}) {
    // The UTC instant of TT epoch + days, to a second.
    const UtcInstant time{epoch + days - 69.184 / 86400, 0};
    const SweepFrame frame = *SweepFrameAt(time, std::nullopt).frame;
    IntegratedPlaces earth;  // the records share their epoch, and so the Earth's path
    for (std::size_t k = 0; k < lines.size(); ++k) {
      MotionOfRecord motion = MotionFromRecord(lines[k], MotionModel::kWithPlanets);
      if (!motion.motion) continue;
      const SkyPlace place = *SkyPlaceAt(*motion.motion, time, std::nullopt).place;
      const auto candidates = FindNearCandidates(alone[k], elements[k], frame,
                                                 {place.raDeg, place.decDeg, 1e-4}, earth, 1);
      ASSERT_EQ(candidates.size(), 1u) << lines[k].substr(0, 7) << " " << days;
      passed |= candidates[0].why == NearCandidacy::kCameNearTheEarth;
    }
  }
  // Some object is there by its pass alone (five, 1.5 years back, through
  // their passes of June 2019).
  EXPECT_TRUE(passed);
}

}  // namespace
}  // namespace mpcorb
