// The elements read from a record's columns, against std::from_chars reading
// the same columns: every record of the real excerpts, and columns laid out
// otherwise than the MPC lays them out.
#include "motion/record_elements.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace mpcorb {
namespace {

const std::filesystem::path kDataDir = MPCORB_SHARED_DATA_DIR;

// Columns [start, start + length) (1-based) as from_chars reads them, blanks
// around left out; no value where they are blank.
std::optional<double> LibraryReading(const std::string& line, std::size_t start,
                                     std::size_t length) {
  // MPC columns count from 1, substr from 0, hence the -1. The last field read, 11 columns from
  // 93, ends at column 103.
  std::string text = line.substr(start - 1, length);
  text.erase(0, text.find_first_not_of(' '));
  // For an all-blank field the first erase already empties the text; find_last_not_of then gives
  // npos, npos + 1 wraps to 0, and this erase is harmless.
  text.erase(text.find_last_not_of(' ') + 1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  // from_chars takes no leading plus, so the pointer steps over one. Reading text[0] needs the
  // empty check above.
  const auto [end, error] =
      std::from_chars(text.data() + (text[0] == '+'), text.data() + text.size(), value);
  // A number followed by anything else is no value: the reading must end exactly at the end of the
  // trimmed text.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Values are compared for equality, with no tolerance, so the reader must round to the same double
// as from_chars.
void ExpectColumnsRead(const std::string& line) {
  const RecordElements read = ReadRecordElements(line);
  ASSERT_EQ(read.refusal, PlaceRefusal::kNone) << line;
  EXPECT_EQ(read.elements.meanAnomalyDeg, LibraryReading(line, 27, 9)) << line;
  EXPECT_EQ(read.elements.argumentOfPerihelionDeg, LibraryReading(line, 38, 9)) << line;
  EXPECT_EQ(read.elements.ascendingNodeDeg, LibraryReading(line, 49, 9)) << line;
  EXPECT_EQ(read.elements.inclinationDeg, LibraryReading(line, 60, 9)) << line;
  EXPECT_EQ(read.elements.eccentricity, LibraryReading(line, 71, 9)) << line;
  EXPECT_EQ(read.absoluteMagnitudeH, LibraryReading(line, 9, 5)) << line;
  // A blank G column must come out as the default slope 0.15.
  EXPECT_EQ(read.slopeG, LibraryReading(line, 15, 5).value_or(0.15)) << line;
  // Of n and a the more precise is the record's own.
  const double n = *LibraryReading(line, 81, 11), a = *LibraryReading(line, 93, 11);
  EXPECT_TRUE(read.elements.meanMotionDegPerDay == n || read.elements.semimajorAxisAu == a) << line;
}

TEST(RecordElements, EveryRealRecordAsTheLibraryReadsItsColumns) {
  int records = 0;
  for (const char* file : {"NEA_2019-07_cut.txt", "Distant_2019-05.txt",
                           "stellarium-web-engine_test-skydata_mpcorb.dat"}) {
    std::ifstream in(kDataDir / file);
    std::string line;
    while (std::getline(in, line)) {
      // The length check comes first, so short lines never reach the reader; refused records are
      // passed over, not compared.
      if (line.size() < 104 || ReadRecordElements(line).refusal != PlaceRefusal::kNone) continue;
      ExpectColumnsRead(line);
      ++records;
      // One bad record ends the test, as a fault in the reader would otherwise be reported for
      // thousands of lines.
      if (::testing::Test::HasFailure()) return;
    }
  }
  // An absent file just yields no lines, so the count tells a skipped test from a passed one.
  if (records == 0) GTEST_SKIP() << "the real catalogue excerpts are absent";
}

TEST(RecordElements, ColumnsLaidOutOtherwise) {
  const std::string ceres =
      "00001    3.4   0.15 K205V 162.68631   73.73161   80.28698   10.58862  0.0775571  0.21406009"
      "   2.7676569  0 MPO492748  6751 115 1801-2019 0.60 M-v 30h Williams   0000      (1) Ceres"
      "              201909";
  struct Case {
    std::size_t start;
    const char* text;
  };
  // The texts fill their fields with blanks on either side, a plus, an exponent, or no leading
  // zero. "0.07755710" is ten characters for a field of nine: its last 0 falls in the blank column
  // 80, and the field still reads 0.0775571.
  const Case cases[] = {
      {9, "18.6 "},        {9, "   12"},        {15, "-0.12"},       {15, " .15 "},
      {27, "162.6863 "},   {27, "  +162.68"},   {27, "1.6268e+2"},   {38, "     73.7"},
      {49, "80.286980"},   {60, "   10.589"},   {71, ".0775571 "},   {71, "0.07755710"},
      {81, "  .21406009"}, {81, "0.214060090"}, {93, "2.7676569  "}, {93, "   2.767657"},
  };
  for (const Case& c : cases) {
    std::string line = ceres;
    line.replace(c.start - 1, std::string(c.text).size(), c.text);
    SCOPED_TRACE(c.text);
    ExpectColumnsRead(line);
  }
}

}  // namespace
}  // namespace mpcorb
