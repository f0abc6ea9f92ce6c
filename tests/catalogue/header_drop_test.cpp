// The header drop: every line before the first one whose first five characters
// are exactly "00001" goes; where there is none, every line before the first
// record line; nothing after it does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "loading_test_support.h"

namespace mpcorb {
namespace {

using Lines = std::vector<std::string>;

struct HeaderCase {
  const char* name;
  Lines lines;
  Lines kept;
};

Lines Dropped(const Lines& lines) {
  RecordList records =
      RecordList::FromLines(std::vector<std::string_view>(lines.begin(), lines.end()));
  DropHeader(records);
  return testing::LinesOf(records);
}

// Failures name the case, not its bytes.
void PrintTo(const HeaderCase& testCase, std::ostream* out) { *out << testCase.name; }

const HeaderCase kCases[] = {
    {"Empty", {}, {}},
    {"FirstLineIsObjectOne",
     {"00001    3.34", "00002    4.12"},
     {"00001    3.34", "00002    4.12"}},
    {"HeaderLinesGo",
     {"MINOR PLANET CENTER ORBIT DATABASE", "", "Des'n     H", "00001    3.34", "00002"},
     {"00001    3.34", "00002"}},
    {"NoObjectOne", {"header", "00002    4.12", "00003"}, {}},
    {"OnlyHeader", {"header", "----------"}, {}},
    {"ExactlyFiveCharacters", {"x", "00001"}, {"00001"}},
    {"ShorterLineNeverMatches", {"0000", "0", "", "00001 x"}, {"00001 x"}},
    {"BlankBeforeItDoesNotMatch",
     {" 00001    3.34", "\t00001", "00001    3.34"},
     {"00001    3.34"}},
    {"OtherNumbersDoNotMatch", {"00010", "10001", "0001 ", "A0001", "00001"}, {"00001"}},
    {"HeaderLineThatBeginsWith00001",
     {"intro", "00001 is the number of Ceres", "(more header)", "00001    3.34"},
     {"00001 is the number of Ceres", "(more header)", "00001    3.34"}},
    {"LinesAfterObjectOneStay",
     {"h", "00001    3.34", "", "header again", "00001 twice"},
     {"00001    3.34", "", "header again", "00001 twice"}},
    {"LongerNumberStartingSoStays", {"h", "000012"}, {"000012"}},
};

class DropHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DropHeaderTest, KeepsFromTheFirst00001Line) {
  EXPECT_EQ(Dropped(GetParam().lines), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Headers, DropHeaderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A record line's first 25 columns: number columns, H, G and the packed epoch.
std::string Record(std::string_view number, std::string_view epoch) {
  std::string line(number);
  line.resize(7, ' ');
  line += " 15.5   0.15 ";
  line += epoch;
  line += "  63.48955  156.16594  183.88436   11.56493  0.5463278";
  return line;
}

const std::string kNea = Record("00433", "K1972");
const std::string kNeaToo = Record("00719", "K1972");
const std::string kProvisional = Record("K19A00A", "K194R");

const HeaderCase kWithoutObjectOne[] = {
    {"NoHeader", {kNea, kNeaToo}, {kNea, kNeaToo}},
    {"TextHeaderGoes",
     {"NEA.txt of 2019", "", "Des'n     H     G   Epoch     M", "-------", kNea, "", kNeaToo},
     {kNea, "", kNeaToo}},
    {"UnnumberedFirstRecord", {"header", kProvisional, kNea}, {kProvisional, kNea}},
    {"HeaderAlone", {"Des'n     H     G   Epoch     M", "-------------------------"}, {}},
    {"BlankNumberColumnsAreNoRecord",
     {Record("", "K1972"), Record("       ", "K1972"), kNea},
     {kNea}},
    // Month 0, month 13, 30 February, a day beyond 31, a blank, no century: no date.
    {"EpochThatIsNoDateIsNoRecord",
     {Record("00433", "K1901"), Record("00433", "K19D1"), Record("00433", "K202U"),
      Record("00433", "K191W"), Record("00433", "K19 2"), Record("00433", "*1972"), kNeaToo},
     {kNeaToo}},
    {"ShortLineHasNoEpoch", {"00433   15.5   0.15 K197", kNea}, {kNea}},
    {"LeapDayIsADate", {"x", Record("00433", "K202T")}, {Record("00433", "K202T")}},
    {"TheFirstRecordOnly", {"header", kNea, "interlude", kNeaToo}, {kNea, "interlude", kNeaToo}},
    // Where object 1 lies further down, the list still begins with it.
    {"ObjectOneBelowOtherRecords",
     {"header", kNea, Record("00001", "K194R"), kNeaToo},
     {Record("00001", "K194R"), kNeaToo}},
};

class DropHeaderWithoutObjectOneTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(DropHeaderWithoutObjectOneTest, KeepsFromTheFirstRecordLine) {
  EXPECT_EQ(Dropped(GetParam().lines), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(RecordLines, DropHeaderWithoutObjectOneTest,
                         ::testing::ValuesIn(kWithoutObjectOne),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mpcorb
