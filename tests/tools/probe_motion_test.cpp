// `catalogue-probe position` and `orbit` as outside checks run them: a process,
// its standard output and error, and its exit code.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/support/test_system.h"

namespace {

// The probe built with the picture gives its description after the rows.
#ifdef MPCORB_PROBE_DESCRIBES_ORBITS
constexpr std::size_t kOrbitLines = 10;
#else
constexpr std::size_t kOrbitLines = 9;
#endif

// Ceres (epoch K205V), a comet-like record on an open orbit, and Sedna (K194R).
const std::string kCatalogue =
    "00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009"
    "   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres"
    "              201909\n"
    "K19Q04A 14.9   0.15 K205V 162.68631   73.73161   80.28698   10.58862  1.0100000  0.21406009"
    "   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      2019 QA4"
    "               201909\n"
    "90377    1.5   0.15 K194R 358.03525  311.51844  144.32591   11.92989  0.8409536  0.00009405"
    " 478.8783135  0 MPO385374   149  14 1990-2016 0.41 M-v 38h MPCLINUX   000A  (90377) Sedna"
    "              20160112\n";
// n blank and a = 0.01 au: a period of 8.8 hours.
const std::string kTightOrbit =
    "K19Q01T 14.9   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0000000             "
    "  0.0100000  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      2019 QT1 "
    "              201909\n";

struct ProbeRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class ProbeMotion : public ::testing::Test {
 protected:
  ProbeRun Run(std::vector<std::string> arguments) const {
    for (std::string& argument : arguments) {
      if (argument == "FILE") argument = file_.string();
      if (argument == "TIGHT") argument = tight_.string();
    }
    mpcorb::testing::ProgramOptions options;
    options.environment = {"LC_ALL=C"};
    const mpcorb::testing::ChildResult child =
        mpcorb::testing::RunProgram(CATALOGUE_PROBE, arguments, options);
    return {child.exited ? child.exitCode : -1, child.output, child.errors};
  }

  mpcorb::testing::TempFolder folder_;
  std::filesystem::path file_ = [this] {
    const std::filesystem::path file = folder_.path() / "MPCORB.DAT";
    std::ofstream(file, std::ios::binary) << kCatalogue;
    return file;
  }();
  std::filesystem::path tight_ = [this] {
    const std::filesystem::path file = folder_.path() / "TIGHT.DAT";
    std::ofstream(file, std::ios::binary) << kTightOrbit;
    return file;
  }();
};

std::vector<std::vector<std::string>> Rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '\t')) fields.push_back(cell);
    rows.push_back(fields);
  }
  return rows;
}

std::size_t Decimals(const std::string& number) {
  const std::size_t point = number.find('.');
  return point == std::string::npos ? 0 : number.size() - point - 1;
}

TEST_F(ProbeMotion, PositionWritesOneLinePerTimeInItsColumns) {
  const ProbeRun run = Run({"position", "FILE", "Ceres", "2022-06-10T00:00:00", "2022-06-20 00:00",
                            "2120-01-01T00:00:00", "tomorrow"});
  EXPECT_EQ(run.exitCode, 0);
  const auto rows = Rows(run.out);
  ASSERT_EQ(rows.size(), 4u);
  // Horizons: RA 101.73343, Dec 26.78554, delta 3.5173164, r 2.6037153.
  ASSERT_EQ(rows[0].size(), 8u);
  EXPECT_EQ(rows[0][0], "2022-06-10T00:00:00");
  EXPECT_NEAR(std::stod(rows[0][1]), 101.73343, 1e-4);
  EXPECT_NEAR(std::stod(rows[0][2]), 26.78554, 1e-4);
  EXPECT_NEAR(std::stod(rows[0][3]), 3.5173164, 3e-6);
  EXPECT_NEAR(std::stod(rows[0][4]), 2.6037153, 3e-6);
  const std::size_t decimals[] = {0, 6, 6, 9, 9, 4, 4, 2};
  for (std::size_t column = 1; column < 8; ++column) {
    EXPECT_EQ(Decimals(rows[0][column]), decimals[column]) << rows[0][column];
  }
  EXPECT_EQ(rows[1][0], "2022-06-20T00:00:00");
  EXPECT_EQ(rows[2], (std::vector<std::string>{"2120-01-01T00:00:00", "-"}));
  EXPECT_EQ(rows[3], (std::vector<std::string>{"tomorrow", "-"}));
  EXPECT_EQ(run.err,
            "2120-01-01T00:00:00\tno position: the time lies outside 1900-2100\n"
            "tomorrow\tno position: the text is not a time\n");
}

TEST_F(ProbeMotion, PositionFromASiteAndByTwoBody) {
  const ProbeRun site =
      Run({"position", "--site", "0,51.4779,46", "FILE", "(1) Ceres", "2022-06-20T13:13:45"});
  const auto rows = Rows(site.out);
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), 10u);
  EXPECT_EQ(Decimals(rows[0][8]), 4u);
  EXPECT_EQ(Decimals(rows[0][9]), 4u);
  // At its transit, due south at 90 - 51.48 + 26.60 degrees.
  EXPECT_NEAR(std::stod(rows[0][8]), 180, 0.1);
  EXPECT_NEAR(std::stod(rows[0][9]), 65.12, 0.05);
  const ProbeRun twoBody = Run({"position", "--two-body", "FILE", "1", "2022-06-10T00:00:00"});
  const auto twoBodyRows = Rows(twoBody.out);
  ASSERT_EQ(twoBodyRows.size(), 1u);
  // Some 360" from the integrated place, 740 days from the epoch.
  EXPECT_GT(std::abs(std::stod(twoBodyRows[0][1]) - 101.73343), 0.05);
}

TEST_F(ProbeMotion, RefusalsAndMisses) {
  const ProbeRun open = Run({"position", "FILE", "2019 QA4", "2022-06-10T00:00:00"});
  EXPECT_EQ(open.out, "2022-06-10T00:00:00\t-\n");
  EXPECT_EQ(open.err, "2022-06-10T00:00:00\tno position: the orbit is not elliptic\n");
  // The window's reason, before any work.
  const ProbeRun tight = Run({"position", "TIGHT", "2019 QT1", "2070-05-31T00:00:00"});
  EXPECT_EQ(tight.out, "2070-05-31T00:00:00\t-\n");
  EXPECT_EQ(tight.err,
            "2070-05-31T00:00:00\tno position: the orbit is too tight to follow over 18262 days\n");
  EXPECT_EQ(Run({"orbit", "TIGHT", "2019 QT1", "2070-05-31T00:00:00"}).err,
            "2019 QT1\tno position: the orbit is too tight to follow over 18262 days\n");
  EXPECT_EQ(Run({"position", "FILE", "Vesta", "2022-06-10T00:00:00"}).out, "-\n");
  EXPECT_EQ(Run({"position", "FILE"}).exitCode, 2);
  EXPECT_EQ(Run({"position", "--site", "0,91,0", "FILE", "Ceres", "2022-06-10T00:00"}).exitCode, 2);
  EXPECT_EQ(Run({"position", "--fast", "FILE", "Ceres", "2022-06-10T00:00"}).exitCode, 2);
  EXPECT_EQ(Run({"orbit", "--site", "0,0,0", "FILE", "Ceres", "2022-06-10T00:00"}).exitCode, 2);
  EXPECT_EQ(Run({"orbit", "FILE", "Ceres"}).exitCode, 2);
}

TEST_F(ProbeMotion, OrbitPlacesTheObjectThenThePlanets) {
  const ProbeRun run = Run({"orbit", "FILE", "Ceres", "2022-06-10T00:00:00"});
  EXPECT_EQ(run.exitCode, 0);
  const auto rows = Rows(run.out);
  ASSERT_EQ(rows.size(), kOrbitLines);
  const char* names[] = {"(1) Ceres", "Mercury", "Venus",  "Earth",  "Mars",
                         "Jupiter",   "Saturn",  "Uranus", "Neptune"};
  for (std::size_t row = 0; row < 9; ++row) {
    ASSERT_EQ(rows[row].size(), 4u);
    EXPECT_EQ(rows[row][0], names[row]);
    for (std::size_t column = 1; column < 4; ++column) EXPECT_EQ(Decimals(rows[row][column]), 9u);
  }
  // Horizons' geometric place of Ceres at 0h TDB, some 69 s of its motion later.
  EXPECT_NEAR(std::stod(rows[0][1]), -0.8354727, 2e-5);
  EXPECT_NEAR(std::stod(rows[0][2]), 2.4551325, 2e-5);
  EXPECT_NEAR(std::stod(rows[0][3]), 0.2314862, 2e-5);
  // The Earth itself, about 1 au out and on the ecliptic.
  const double earthDistance = std::hypot(std::stod(rows[3][1]), std::stod(rows[3][2]));
  EXPECT_NEAR(earthDistance, 1.016, 0.001);
  EXPECT_LT(std::abs(std::stod(rows[3][3])), 1e-4);
  const ProbeRun open = Run({"orbit", "FILE", "2019 QA4", "2022-06-10T00:00:00"});
  ASSERT_EQ(Rows(open.out).size(), kOrbitLines);
  EXPECT_EQ(Rows(open.out)[0], (std::vector<std::string>{"2019 QA4", "-"}));
  EXPECT_EQ(open.err, "2019 QA4\tno position: the orbit is not elliptic\n");
  // No orbit drawn, nothing described.
  if (kOrbitLines == 10) {
    EXPECT_EQ(Rows(open.out)[9], (std::vector<std::string>{"description"}));
  }
}

// After the rows, the picture's words for screen readers at the time: Sedna's
// orbit about the barycentre where the planets pull it, and the record's own
// heliocentric one, which it keeps, where the Sun alone does.
TEST_F(ProbeMotion, OrbitDescribesThePictureAtTheTime) {
  if (kOrbitLines == 9) GTEST_SKIP() << "the probe is built without the picture";
  const struct {
    std::vector<std::string> arguments;
    std::string description;
  } cases[] = {
      {{"orbit", "FILE", "Ceres", "2022-06-10T00:00:00"},
       "perihelion 2.55 au inside Jupiter's orbit, aphelion 2.98 au; inclination 10.6 degrees; "
       "now 2.60 au from the Sun"},
      {{"orbit", "FILE", "Sedna", "2026-12-26T00:00:00"},
       "barycentric orbit: perihelion 76.2 au beyond Neptune's orbit, aphelion 936 au; "
       "inclination 11.9 degrees; now 82.8 au from the Sun"},
      {{"orbit", "--two-body", "FILE", "Sedna", "2026-12-26T00:00:00"},
       "perihelion 76.2 au beyond Neptune's orbit, aphelion 882 au; inclination 11.9 degrees; "
       "now 82.8 au from the Sun"},
  };
  for (const auto& [arguments, description] : cases) {
    const ProbeRun run = Run(arguments);
    EXPECT_EQ(run.exitCode, 0);
    const auto rows = Rows(run.out);
    ASSERT_EQ(rows.size(), kOrbitLines) << arguments[2];
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"description", description}));
  }
}

TEST_F(ProbeMotion, SelectPrintsTheSkysFiguresAsPositionDoes) {
  const ProbeRun position =
      Run({"position", "--two-body", "--site", "0,51.4779,46", "FILE", "1", "2022-06-20T03:00:00"});
  const ProbeRun select = Run({"select", "--at", "2022-06-20 03:00", "--site", "0,51.4779,46",
                               "--columns", "ra,dec,delta,r,elong,phase,V,az,alt,motion", "FILE"});
  ASSERT_EQ(select.exitCode, 0) << select.err;
  const auto rows = Rows(select.out);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"objects", "3"}));
  const std::size_t decimals[] = {6, 6, 9, 9, 4, 4, 2, 4, 4, 4};
  ASSERT_EQ(rows[1].size(), 12u);
  for (std::size_t c = 0; c < 10; ++c) EXPECT_EQ(Decimals(rows[1][2 + c]), decimals[c]) << c;
  // From the Earth's centre and from the site the figures of the Earth's centre
  // agree with the place `position` prints; the site's ra, dec and delta are its own.
  const auto place = Rows(position.out);
  ASSERT_EQ(place.size(), 1u);
  EXPECT_EQ(rows[1][5], place[0][4]);   // r
  EXPECT_EQ(rows[1][6], place[0][5]);   // elong
  EXPECT_EQ(rows[1][8], place[0][7]);   // V
  EXPECT_EQ(rows[1][9], place[0][8]);   // az
  EXPECT_EQ(rows[1][10], place[0][9]);  // alt
  EXPECT_NEAR(std::stod(rows[1][2]), std::stod(place[0][1]), 0.01);
  // The open orbit has no figures.
  EXPECT_NE(select.out.find("\n1\tK19Q04A" + std::string(10, '\t') + "\n"), std::string::npos);
  const ProbeRun geocentric =
      Run({"select", "--at", "2022-06-20 03:00", "--columns", "ra,dec,alt", "FILE", "V:..20"});
  const auto geocentricPlace =
      Rows(Run({"position", "--two-body", "FILE", "1", "2022-06-20T03:00:00"}).out);
  ASSERT_EQ(geocentricPlace.size(), 1u);
  // No altitude without a site.
  EXPECT_EQ(geocentric.out, "objects\t1\n0\t00001\t" + geocentricPlace[0][1] + '\t' +
                                geocentricPlace[0][2] + "\t\n");
}

TEST_F(ProbeMotion, SelectRefusesABadTimeSiteOrYearOnceWithNothingPrinted) {
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{"select", "--at", "2022-13-01 00:00", "FILE"}, "'2022-13-01 00:00' is not a time\n"},
      {{"select", "--site", "0,95,0", "FILE"},
       "the latitude lies outside -90..90\n"},
      {{"select", "--at", "2101-01-01 00:00", "FILE", "V:..20"},
       "no position: the time lies outside 1900-2100\n"},
      {{"select", "--at", "2101-01-01 00:00", "--sort", "alt", "FILE"},
       "no position: the time lies outside 1900-2100\n"},
      {{"select", "FILE", "alt:x.."}, "'x' is not a number\n"},
      {{"select", "--site", "0,51.4779,46", "FILE", "dark:high"},
       "'dark:high' is not dark:ALT, ALT in -90..90\n"},
      {{"select", "FILE", "dark:30"}, "dark:ALT needs --site\n"},
      {{"select", "FILE", "near:10,20"},
       "'near:10,20' is not near:RA,DEC,RADIUS in degrees (0..360, -90..90, 0..180)\n"},
      {{"select", "FILE", "near:10,20,1", "near:11,20,1"}, "one near:RA,DEC,RADIUS a list\n"},
  };
  for (const Case& c : cases) {
    const ProbeRun run = Run(c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.message;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
  // dark: shows best and maxalt; Ceres from Greenwich on a December night,
  // and on a June night, which is never dark there (the Sun above -18 degrees).
  const ProbeRun dark =
      Run({"select", "--at", "2022-12-20 00:00", "--site", "0,51.4779,46", "FILE", "dark:-90"});
  const auto darkRows = Rows(dark.out);
  // Ceres and Sedna; the open orbit is not placed.
  ASSERT_EQ(darkRows.size(), 3u) << dark.err;
  ASSERT_EQ(darkRows[1].size(), 4u);
  ASSERT_EQ(darkRows[1][2].size(), 19u);  // the night from noon on the 19th
  EXPECT_TRUE(darkRows[1][2] > "2022-12-19T12" && darkRows[1][2] < "2022-12-20T12");
  EXPECT_EQ(Decimals(darkRows[1][3]), 4u);
  EXPECT_EQ(
      Run({"select", "--at", "2022-06-20 00:00", "--site", "0,51.4779,46", "FILE", "dark:-90"}).out,
      "objects\t0\n");
  // Without a sky field the time does not matter.
  EXPECT_EQ(Run({"select", "--at", "2101-01-01 00:00", "FILE", "H:..5"}).out,
            "objects\t2\n0\t00001\n2\t90377\n");
}

}  // namespace
