// The sky's fields in a list: each field's column is the sweep's figure of
// that record, whichever fields are read together and on however many
// threads; a record that cannot be placed meets no sky condition and sorts
// last; two times are two columns; a time outside the sweep's years is
// refused once.
#include "selection/sky_fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/c_locale_names.h"
#include "motion/sky_sweep.h"
#include "selection/catalogue_columns.h"
#include "selection/conditions.h"
#include "selection/object_list.h"

namespace mpcorb {
namespace {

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
  std::vector<const Field*> sky10;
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
      const double value = read->values[f][k];
      if (std::isnan(expected[f])) {
        EXPECT_TRUE(std::isnan(value)) << k << ' ' << kSkyFieldNames[f];
      } else {
        EXPECT_EQ(value, expected[f]) << k << ' ' << kSkyFieldNames[f];
      }
    }
  }
  EXPECT_TRUE(std::isnan(read->values[1][5]));  // the open orbit has no place
  EXPECT_TRUE(std::isnan(read->values[0][6]) && !std::isnan(read->values[1][6]));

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
    EXPECT_LE(read->values[0][rows[i - 1]], read->values[0][rows[i]]);

  // Another time is another column, over the same arrays.
  const FieldsWithSky later = FieldsAt(sky, AddDays(time, 1), site);
  const Field* laterRa = later.fields.Find("ra");
  EXPECT_NE(laterRa->source.key, sky10[1]->source.key);
  const auto again = columns.Read(std::vector<const Field*>{laterRa});
  EXPECT_NE(again->values[0][0], read->values[1][0]);
}

TEST_F(SkyList, ATimeOutsideTheYearsIsRefusedOnceAndPlacesNothing) {
  CatalogueSky sky(records_, 2);
  const FieldsWithSky fields = FieldsAt(sky, *ReadUtcTime("2101-01-01 00:00"), std::nullopt);
  EXPECT_EQ(fields.reason, "no position: the time lies outside 1900-2100");
  CatalogueColumns columns(records_, 2);
  const auto read = columns.Read(std::vector<const Field*>{fields.fields.Find("V")});
  for (std::size_t k = 0; k < lines_.size(); ++k) EXPECT_TRUE(std::isnan(read->values[0][k]));
  // The record's own fields are there as ever.
  EXPECT_NE(fields.fields.Find("H"), nullptr);
  EXPECT_FALSE(IsSkyField(*fields.fields.Find("H")));
  EXPECT_TRUE(IsSkyField(*fields.fields.Find("V")));
}

}  // namespace
}  // namespace mpcorb
