// The header drop: every line before the first one whose first five characters
// are exactly "00001" goes; nothing after it does.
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
  std::vector<std::string_view> lines;
  Lines kept;
};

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
  RecordList records = RecordList::FromLines(GetParam().lines);
  DropHeader(records);
  EXPECT_EQ(testing::LinesOf(records), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Headers, DropHeaderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mpcorb
