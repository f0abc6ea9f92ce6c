// The sweep over every record against the one-object place (SkyPlaceAt,
// two-body) and against a place from a site computed here with ERFA apart from
// the sweep; with every kernel this processor runs; and what the sweep refuses.
#include "motion/sky_sweep.h"

#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "motion/object_motion.h"
#include "motion/record_elements.h"
#include "motion/sky_place.h"

namespace mpcorb {
namespace {

const std::filesystem::path kDataDir = MPCORB_SHARED_DATA_DIR;
constexpr double kRadPerDeg = 3.14159265358979323846 / 180.0;
constexpr double kArcsecPerDeg = 3600.0;

std::vector<std::string> FileLines(const std::string& name) {
  std::ifstream in(kDataDir / name);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

RecordList ListOf(const std::vector<std::string>& lines) {
  return RecordList::FromLines(std::vector<std::string_view>(lines.begin(), lines.end()));
}

// The angle between two places, arc seconds.
double SeparationArcsec(double ra1Deg, double dec1Deg, double ra2Deg, double dec2Deg) {
  double a[3], b[3];
  eraS2c(ra1Deg * kRadPerDeg, dec1Deg * kRadPerDeg, a);
  eraS2c(ra2Deg * kRadPerDeg, dec2Deg * kRadPerDeg, b);
  return eraSepp(a, b) / kRadPerDeg * kArcsecPerDeg;
}

// The astrometric place from a site, written apart from the sweep: the site's
// heliocentric place from eraApco13, the object's two-body state at t - tau by
// its own Kepler's equation, tau iterated, the Sun's barycentric motion over
// it taken as straight.
struct SitePlace {
  double raDeg, decDeg, deltaAu;
};
SitePlace AstrometricFromSite(ObjectMotion& motion, UtcInstant time, const Site& site) {
  eraASTROM astrom;
  double eo = 0;
  // Every time here is after 1960, where ERFA's TT is TtJulianDate's.
  eraApco13(time.jd1, time.jd2, 0, site.longitudeDeg * kRadPerDeg, site.latitudeDeg * kRadPerDeg,
            site.heightM, 0, 0, 0, 0, 0, 0, &astrom, &eo);
  const double tt = TtJulianDate(time);
  double helio[2][3], bary[2][3];
  eraEpv00(tt, 0, helio, bary);
  double p[3] = {0, 0, 0};
  double tau = 0;
  for (int iteration = 0; iteration < 8; ++iteration) {
    const Vector3 ecliptic = motion.StateAt(tt - tau).positionAu;
    constexpr double kObliquity = 84381.448 / 3600.0 * kRadPerDeg;
    const double object[3] = {
        ecliptic.x, std::cos(kObliquity) * ecliptic.y - std::sin(kObliquity) * ecliptic.z,
        std::sin(kObliquity) * ecliptic.y + std::cos(kObliquity) * ecliptic.z};
    for (int axis = 0; axis < 3; ++axis) {
      const double sunVelocity = bary[1][axis] - helio[1][axis];
      p[axis] = object[axis] - tau * sunVelocity - astrom.eh[axis] * astrom.em;
    }
    tau = eraPm(p) / ERFA_DC;
  }
  double ra = 0, dec = 0;
  eraC2s(p, &ra, &dec);
  return {eraAnp(ra) / kRadPerDeg, dec / kRadPerDeg, eraPm(p)};
}

constexpr double kJulianDateHalfUlp = 2.4e-10;
constexpr double kArcsecPerRad = kArcsecPerDeg / kRadPerDeg;

std::vector<SweepKernel> KernelsHere() {
  std::vector<SweepKernel> kernels;
  for (const SweepKernel kernel :
       {SweepKernel::kBaseline, SweepKernel::kX86_64V3, SweepKernel::kX86_64V4}) {
    if (Supports(kernel)) kernels.push_back(kernel);
  }
  return kernels;
}

// Every object of `lines` swept block by block with each kernel and checked
// against the one-object place: ra, dec to 1e-5", V to 0.001 mag, the rest to
// what rounding leaves of them. The one-object place takes t - tau as a Julian
// date, resolved to 4.7e-10 days, and so is itself off by up to the object's
// motion over half of that (`slackAu`): 2e-11 au of an NEA's, 1e-5" of one
// passing the Earth at 0.01 au.
void ExpectEveryObjectAgrees(const std::vector<std::string>& lines, const char* timeText,
                             const std::optional<Site>& site) {
  SCOPED_TRACE(std::string(timeText) + (site ? " from a site" : " from the Earth's centre"));
  const RecordList records = ListOf(lines);
  const SweepElements elements = SweepElements::FromRecords(records, 3);
  ASSERT_EQ(elements.size(), lines.size());
  const UtcInstant time = *ReadUtcTime(timeText);
  const SweepFrameOrReason frame = SweepFrameAt(time, site);
  ASSERT_TRUE(frame.frame) << frame.reason;
  // Each kernel's figures, block by block as the sweep takes them.
  const std::vector<SweepKernel> kernels = KernelsHere();
  std::vector<std::vector<SweptPlace>> swept(kernels.size());
  const auto block = std::make_unique<SweepBlockOutput>();
  for (std::size_t kernel = 0; kernel < kernels.size(); ++kernel) {
    for (std::size_t first = 0; first < lines.size(); first += kSweepBlockSize) {
      const std::size_t count = std::min(kSweepBlockSize, lines.size() - first);
      SweepBlockOf(kernels[kernel])(*frame.frame, elements.Input(), first, count, *block);
      for (std::size_t i = 0; i < count; ++i) {
        const SweepBlockOutput& b = *block;
        swept[kernel].push_back({b.raDeg[i], b.decDeg[i], b.deltaAu[i], b.sunDistanceAu[i],
                                 b.elongationDeg[i], b.phaseAngleDeg[i], b.magnitudeV[i],
                                 b.altitudeDeg[i], b.azimuthDeg[i], b.motionArcsecPerHour[i]});
      }
    }
  }
  int compared = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    MotionOfRecord motion = MotionFromRecord(lines[k], MotionModel::kTwoBody);
    ASSERT_EQ(std::string(PlaceRefusalText(elements.Refusal(k))), motion.reason) << lines[k];
    for (std::size_t kernel = 0; kernel < kernels.size() && !motion.motion; ++kernel) {
      EXPECT_TRUE(std::isnan(swept[kernel][k].raDeg) && std::isnan(swept[kernel][k].magnitudeV));
    }
    if (!motion.motion) continue;
    SCOPED_TRACE(lines[k].substr(0, 7));
    // The epoch the arrays keep is the record's own, exactly.
    EXPECT_EQ(elements.EpochTtJulianDate(k),
              ReadRecordElements(lines[k]).elements.epochTtJulianDate);
    const SkyPlace one = *SkyPlaceAt(*motion.motion, time, site).place;
    const double slackAu =
        Length(motion.motion->StateAt(frame.frame->ttJulianDate).velocityAuPerDay) *
        kJulianDateHalfUlp;
    const double angleBoundArcsec = 1e-5 + slackAu / one.deltaAu * kArcsecPerRad;
    const auto distanceBound = [&](double au) { return 5e-11 * au + slackAu; };
    SitePlace fromSite{};
    if (site) fromSite = AstrometricFromSite(*motion.motion, time, *site);
    for (std::size_t kernel = 0; kernel < kernels.size(); ++kernel) {
      SCOPED_TRACE("kernel " + std::to_string(static_cast<int>(kernels[kernel])));
      const SweptPlace& p = swept[kernel][k];
      if (site) {
        EXPECT_LT(SeparationArcsec(p.raDeg, p.decDeg, fromSite.raDeg, fromSite.decDeg),
                  angleBoundArcsec);
        EXPECT_NEAR(p.deltaAu, fromSite.deltaAu, distanceBound(fromSite.deltaAu));
        EXPECT_LT(SeparationArcsec(p.azimuthDeg, p.altitudeDeg, *one.azimuthDeg, *one.altitudeDeg),
                  angleBoundArcsec);
      } else {
        EXPECT_LT(SeparationArcsec(p.raDeg, p.decDeg, one.raDeg, one.decDeg), angleBoundArcsec);
        EXPECT_NEAR(p.deltaAu, one.deltaAu, distanceBound(one.deltaAu));
        EXPECT_TRUE(std::isnan(p.altitudeDeg) && std::isnan(p.azimuthDeg));
      }
      EXPECT_NEAR(p.sunDistanceAu, one.sunDistanceAu, distanceBound(one.sunDistanceAu));
      EXPECT_NEAR(p.elongationDeg, one.elongationDeg, angleBoundArcsec / kArcsecPerDeg);
      EXPECT_NEAR(p.phaseAngleDeg, one.phaseAngleDeg,
                  (angleBoundArcsec + slackAu / one.sunDistanceAu * kArcsecPerRad) / kArcsecPerDeg);
      EXPECT_NEAR(p.motionArcsecPerHour, 60 * one.motionArcsecPerMin,
                  1e-7 * (1 + 60 * one.motionArcsecPerMin));
      ASSERT_EQ(std::isnan(p.magnitudeV), !one.magnitudeV.has_value());
      if (one.magnitudeV) {
        EXPECT_NEAR(p.magnitudeV, *one.magnitudeV, 0.001);
      }
    }
    ++compared;
    if (testing::Test::HasFailure()) return;
  }
  EXPECT_GT(compared, 0);
}

TEST(SkySweep, EveryObjectOfRealFilesAgreesWithTheOneObjectPlace) {
  const Site pachon{-70.7365, -30.2406, 2715};
  for (const char* file : {"NEA_2019-07_cut.txt", "Distant_2019-05.txt"}) {
    SCOPED_TRACE(file);
    const std::vector<std::string> lines = FileLines(file);
    if (lines.empty()) GTEST_SKIP() << "the real catalogue excerpts are absent";
    // Near the files' epochs and seven years on.
    for (const char* time : {"2019-07-20 03:15:00", "2026-12-26 21:30:00"}) {
      ExpectEveryObjectAgrees(lines, time, std::nullopt);
      ExpectEveryObjectAgrees(lines, time, pachon);
    }
  }
}

// kCeres with its eccentricity and mean anomaly replaced.
std::string CeresWith(const char* eccentricity, const char* meanAnomaly) {
  std::string line =
      "00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009"
      "   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres"
      "              201909";
  line.replace(70, 9, eccentricity);
  line.replace(26, 9, meanAnomaly);
  return line;
}

TEST(SkySweep, OrbitsNearlyParabolicAndAtEveryPhaseOfTheirKeplerEquation) {
  // Kepler's equation is hardest near perihelion of an orbit with e near 1;
  // the records' mean anomalies are 0.0001 to 359.9999 degrees at the epoch.
  std::vector<std::string> lines;
  for (const char* e :
       {"0.0000000", "0.3000000", "0.9000000", "0.9900000", "0.9990000", "0.9999000"}) {
    for (const char* m : {"  0.00010", "  0.50000", "  3.00000", " 45.00000", "179.99990",
                          "180.00000", "300.00000", "359.99990"}) {
      lines.push_back(CeresWith(e, m));
    }
  }
  ExpectEveryObjectAgrees(lines, "2020-05-31 00:00:00", std::nullopt);
  ExpectEveryObjectAgrees(lines, "2020-06-07 12:00:00", Site{10, 50, 100});
}

TEST(SkySweep, RefusedRecordsHaveTheirReasonsAndNoFigures) {
  const std::string good = CeresWith("0.0775571", "162.68631");
  std::vector<std::string> lines = {
      good,
      CeresWith("1.0000000", "162.68631"),
      CeresWith("         ", "162.68631"),
      CeresWith("0.0775571", "         "),
      good.substr(0, 60),
      std::string(202, ' '),
      "",
      good,
  };
  // A record without H: figures, but no V.
  lines.push_back(good);
  lines.back().replace(8, 5, "     ");
  const SweepElements elements = SweepElements::FromRecords(ListOf(lines), 2);
  const PlaceRefusal expected[] = {
      PlaceRefusal::kNone,          PlaceRefusal::kNotElliptic,   PlaceRefusal::kNoEccentricity,
      PlaceRefusal::kNoMeanAnomaly, PlaceRefusal::kNoInclination, PlaceRefusal::kNoEpoch,
      PlaceRefusal::kNoEpoch,       PlaceRefusal::kNone,          PlaceRefusal::kNone};
  SkyColumns columns;
  ASSERT_TRUE(SweepSky(elements,
                       *SweepFrameAt(*ReadUtcTime("2020-06-01 00:00"), Site{0, 51.48, 46}).frame,
                       AllSkyFields(), columns));
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(elements.Refusal(k), expected[k]);
    EXPECT_EQ(std::string(PlaceRefusalText(expected[k])),
              MotionFromRecord(lines[k], MotionModel::kTwoBody).reason);
    const bool placeable = expected[k] == PlaceRefusal::kNone;
    for (std::size_t field = 0; field < kSkyFieldCount; ++field) {
      const bool isV = static_cast<SkyField>(field) == SkyField::kMagnitudeV;
      EXPECT_EQ(std::isnan(columns.values[field][k]), !placeable || (isV && k == 8)) << field;
    }
  }
  // The epochs of the placeable records: K205V, 2020-05-31.0 TT.
  EXPECT_EQ(elements.EarliestEpochTtJulianDate(), 2459000.5);
  EXPECT_EQ(elements.LatestEpochTtJulianDate(), 2459000.5);
}

TEST(SkySweep, ATimeOutsideTheYearsIsRefusedOnceForTheWholeSweep) {
  for (const char* time : {"1899-12-31 23:59:59", "2101-01-01 00:00:00"}) {
    const SweepFrameOrReason frame = SweepFrameAt(*ReadUtcTime(time), Site{0, 0, 0});
    EXPECT_FALSE(frame.frame) << time;
    EXPECT_EQ(frame.reason, "no position: the time lies outside 1900-2100");
  }
  for (const char* time : {"1900-01-01 00:00:00", "2100-12-31 23:59:59"})
    EXPECT_TRUE(SweepFrameAt(*ReadUtcTime(time), std::nullopt).frame) << time;
}

TEST(SkySweep, ColumnsAreTheFiguresAsFloatsOnAnyNumberOfThreadsAndStopWhenCancelled) {
  std::vector<std::string> lines;
  for (int i = 0; i < 3000; ++i) {
    char m[16];
    std::snprintf(m, sizeof m, "%9.5f", std::fmod(i * 7.31, 360.0));
    lines.push_back(CeresWith(i % 2 ? "0.2500000" : "0.0775571", m));
  }
  const SweepElements elements = SweepElements::FromRecords(ListOf(lines), 4);
  const SweepFrame frame =
      *SweepFrameAt(*ReadUtcTime("2021-03-04 05:06:07"), Site{-155.47, 19.82, 4205}).frame;
  SkyFields fields;
  fields.set(static_cast<std::size_t>(SkyField::kMagnitudeV));
  fields.set(static_cast<std::size_t>(SkyField::kAltitude));
  SkyColumns one, several;
  ASSERT_TRUE(SweepSky(elements, frame, fields, one, nullptr, BestSweepKernel(), 1));
  ASSERT_TRUE(SweepSky(elements, frame, fields, several, nullptr, BestSweepKernel(), 5));
  EXPECT_EQ(one[SkyField::kMagnitudeV], several[SkyField::kMagnitudeV]);
  EXPECT_EQ(one[SkyField::kAltitude], several[SkyField::kAltitude]);
  EXPECT_TRUE(one[SkyField::kRa].empty());
  for (std::size_t k = 0; k < lines.size(); k += 97) {
    const SweptPlace place = SweptPlaceOf(elements, frame, k);
    EXPECT_EQ(one[SkyField::kMagnitudeV][k], static_cast<float>(place.magnitudeV));
    EXPECT_EQ(one[SkyField::kAltitude][k], static_cast<float>(place.altitudeDeg));
  }
  const std::atomic<bool> cancel{true};
  EXPECT_FALSE(SweepSky(elements, frame, fields, one, &cancel));
}

}  // namespace
}  // namespace mpcorb
