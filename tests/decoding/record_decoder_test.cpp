#include "decoding/record_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "decoding/number_text.h"
#include "tests/support/catalogue_lines.h"

namespace mpcorb {
namespace {

using testing::CatalogueLine;

const std::string kCeresHead =
    "00001    3.52  0.15 K0536 145.12345   73.45678   80.31234   10.59012  0.0785432  0.21412345"
    "   2.7661234";
const std::string kUnnumberedHead =
    "K07T00A 17.82  0.15 K077Q  12.90817  301.04466    5.18329    3.71150  0.2133706  0.29853142"
    "   2.2170911";

TEST(DecodeLine, DecodesANumberedObject) {
  RecordView expected;
  expected.number = "1";
  expected.name = "Examplia";
  expected.h = "3.52";
  expected.g = "0.15";
  expected.meanAnom = "145.12345";
  expected.argPer = "73.45678";
  expected.ascNode = "80.31234";
  expected.orbInc = "10.59012";
  expected.orbEc = "0.0785432";
  expected.smAxis = "2.7661234";
  expected.dailyMo = "0.21412345";
  expected.oscDate = "2453435.5";
  EXPECT_EQ(DecodeLine(CatalogueLine(kCeresHead, "Examplia")), expected);
}

TEST(DecodeLine, UnpacksTheDesignationOfAnUnnumberedObject) {
  const RecordView view = DecodeLine(CatalogueLine(kUnnumberedHead, "K07T00A"));
  EXPECT_EQ(view.number, "");
  EXPECT_EQ(view.name, "2007 TA");
  EXPECT_EQ(view.h, "17.82");
  EXPECT_EQ(view.meanAnom, "12.90817");
  EXPECT_EQ(view.smAxis, "2.2170911");
  EXPECT_EQ(view.dailyMo, "0.29853142");
  EXPECT_EQ(view.oscDate, "2454307.5");
}

// Columns 1-7 of a line, the Number shown, and the Name shown for the name columns "Zed".
struct NumberCase {
  std::string_view columns;
  std::string_view number;
  std::string_view name;
};

TEST(DecodeLine, ShowsTheNumberColumnsAsANumberOrADesignation) {
  const NumberCase cases[] = {
      {"00001  ", "1", "Zed"},
      {"0000433", "433", "Zed"},
      {"  00433", "433", "Zed"},
      {"10000  ", "10000", "Zed"},   // only leading zeros go
      {"0000000", "", "Zed"},
      {"       ", "", "Zed"},
      {"k07t00a", "k07t00a", "Zed"},  // a small letter does not lead a designation
      // Packed numbers from 100000 on read as numbers; the name stays as it stands.
      {"A0345  ", "100345", "Zed"},
      {"a0017  ", "360017", "Zed"},
      {"z9999  ", "619999", "Zed"},
      {"~0000  ", "620000", "Zed"},
      {"~000z  ", "620061", "Zed"},
      {"~zzzz  ", "15396335", "Zed"},
      // Designations have no number; a name of no known form gives way to the
      // number columns themselves.
      {"A034X  ", "", "A034X"},
      {"K07T00A", "", "K07T00A"},
      {"_QC0000", "", "_QC0000"},
      {"~00    ", "~00", "Zed"},
  };
  for (const NumberCase& c : cases) {
    const std::string line = CatalogueLine(std::string(c.columns) + kCeresHead.substr(7), "Zed");
    const RecordView view = DecodeLine(line);
    EXPECT_EQ(view.number, c.number) << "columns '" << c.columns << "'";
    EXPECT_EQ(view.name, c.name) << "columns '" << c.columns << "'";
    EXPECT_EQ(view.h, "3.52") << "columns '" << c.columns << "'";
  }
}

TEST(DecodeLine, UnpacksTheNameOfADesignationOnly) {
  const std::string designation = kUnnumberedHead;
  EXPECT_EQ(DecodeLine(CatalogueLine(designation, "Examplia")).name, "Examplia");
  EXPECT_EQ(DecodeLine(CatalogueLine(designation, "J95X00A")).name, "1995 XA");
  EXPECT_EQ(DecodeLine(CatalogueLine(designation, "  2026 CA620")).name, "2026 CA620");
  EXPECT_EQ(DecodeLine(CatalogueLine(kCeresHead, "J95X00A")).name, "J95X00A");
  // Ending before the name columns: no known form, so the number columns serve.
  EXPECT_EQ(DecodeLine(designation).name, "K07T00A");
  EXPECT_EQ(DecodeLine(kCeresHead).name, "");
}

TEST(DecodeLine, ReadsWhatAShortLineHolds) {
  EXPECT_EQ(DecodeLine(""), RecordView{});
  const RecordView view = DecodeLine(kCeresHead.substr(0, 100));
  EXPECT_EQ(view.smAxis, "2.7661");  // positions 93-100
  EXPECT_EQ(view.dailyMo, "0.21412345");
  EXPECT_EQ(DecodeLine(kCeresHead.substr(0, 24)).oscDate, "");
  EXPECT_EQ(DecodeLine(kCeresHead.substr(0, 25)).oscDate, "2453435.5");
}

TEST(DecodeLine, KeepsEveryValueAsTheColumnsHoldIt) {
  std::string head = kCeresHead;
  head.replace(92, 11, "100.1234567");  // an SM Axis that fills all eleven columns
  head.replace(20, 5, "     ");         // an epoch that names no date
  head.replace(8, 5, "\t-1.1");          // control characters at the end trim away
  head.replace(26, 9, "1\t2 .   \x01");
  const RecordView view = DecodeLine(CatalogueLine(head, "\xC5ngstr\xF6m"));
  EXPECT_EQ(view.smAxis, "100.1234567");
  EXPECT_EQ(view.oscDate, "");
  EXPECT_EQ(view.h, "-1.1");
  EXPECT_EQ(view.meanAnom, "1\t2 .");
  EXPECT_EQ(view.name, "\xC5ngstr\xF6m");
  EXPECT_EQ(view.argPer, "73.45678");
}

TEST(DecodeLine, UsesTheGivenDecimalSeparator) {
  EXPECT_EQ(DecodeLine(CatalogueLine(kCeresHead, "Examplia"), ',').oscDate, "2453435,5");
}

// The window shows LineAt's line, or empties its fields where there is none.
TEST(LineAt, GivesNoLineOutsideTheListAndDecodeRecordTheEmptyView) {
  EXPECT_EQ(LineAt(RecordList{}, 0), std::nullopt);
  EXPECT_EQ(DecodeRecord(RecordList{}, 0), RecordView{});
  const std::string line = CatalogueLine(kCeresHead, "Examplia");
  const RecordList records = RecordList::FromLines({line, "", line});
  EXPECT_EQ(LineAt(records, 1), std::string_view());  // an empty line is a line
  EXPECT_EQ(DecodeRecord(records, 1), RecordView{});
  EXPECT_EQ(LineAt(records, 2), line);
  EXPECT_EQ(DecodeRecord(records, 2).name, "Examplia");
  // Indexes beyond 32 bits are not cut to a line of the list: 2^32 + 2 is no line 2.
  constexpr std::int64_t k2To32 = std::int64_t{1} << 32;
  for (const std::int64_t outside : {std::int64_t{-1}, std::int64_t{3}, k2To32, k2To32 + 2,
                                     std::int64_t{INT64_MAX}, std::int64_t{INT64_MIN}}) {
    EXPECT_EQ(LineAt(records, outside), std::nullopt) << outside;
    EXPECT_EQ(DecodeRecord(records, outside), RecordView{}) << outside;
  }
}

TEST(RecordNumber, ReadsTheNumberTextAsAnInteger) {
  EXPECT_EQ(RecordNumber("00433"), 433);
  EXPECT_EQ(RecordNumber("~0000"), 620000);
  EXPECT_EQ(RecordNumber("K07T00A"), 0);
  EXPECT_EQ(RecordNumber("0000000"), 0);
  EXPECT_EQ(RecordNumber(""), 0);
  // A letter-led line shows no Number, so it has none, though X1B1 reads as hexadecimal.
  EXPECT_EQ(RecordNumber("X1B1"), 0);
  EXPECT_EQ(RecordNumber("x1B1"), 433);
}

}  // namespace
}  // namespace mpcorb
