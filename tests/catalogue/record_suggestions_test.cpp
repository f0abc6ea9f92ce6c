#include "catalogue/record_suggestions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/catalogue_lines.h"

namespace mpcorb {

void PrintTo(const Suggestion& suggestion, std::ostream* out) {
  *out << suggestion.index << " \"" << suggestion.entry << '"';
}

namespace {

using testing::DesignatedLine;
using testing::ObjectLine;

RecordList ListOf(const std::vector<std::string>& lines) {
  return RecordList::FromLines(std::vector<std::string_view>(lines.begin(), lines.end()));
}

// Objects as the MPC's Distant.txt lists them, and a few of every other kind.
const std::vector<std::string> kLines = {
    DesignatedLine("00001", "     (1) Ceres"),
    DesignatedLine("02060", "  (2060) Chiron"),
    DesignatedLine("10199", " (10199) Chariklo"),
    DesignatedLine("19521", " (19521) Chaos"),
    ObjectLine("", " Chimaera"),        // blank number columns: no object
    ObjectLine("00005", " Astraea"),    // no readable designation
    DesignatedLine("A0191", "(100191) 1999 RA1"),
    DesignatedLine("K07T00A", "          2007 TA"),
    ObjectLine("K07Tb3C", " K07Tb3C"),  // the packed form for a designation: the Name stands
    DesignatedLine("00433", "   (433) \xC9ros"),
};

TEST(SuggestRecords, OffersTheFirstObjectsWhoseNamesBeginWithTheText) {
  const RecordList records = ListOf(kLines);
  struct Case {
    const char* text;
    std::vector<Suggestion> expected;
  };
  const Suggestion chiron{1, "(2060) Chiron"};
  const Suggestion chariklo{2, "(10199) Chariklo"};
  const Suggestion chaos{3, "(19521) Chaos"};
  const Case cases[] = {
      {"Ch", {chiron, chariklo, chaos}},
      {"cH", {chiron, chariklo, chaos}},
      {"  Cha ", {chariklo, chaos}},
      {"(2060", {chiron}},
      {"Astr", {{5, "Astraea"}}},
      {"A01", {{6, "(100191) 1999 RA1"}}},  // the packed form, exactly
      {"a01", {}},
      {"2007 t", {{7, "2007 TA"}, {8, "2007 TC373"}}},
      {"K07T", {{7, "2007 TA"}, {8, "2007 TC373"}}},
      {"K07T0", {{7, "2007 TA"}}},
      {"K07Tb", {{8, "2007 TC373"}}},
      {"k07t", {}},
      {"(433) \xC9", {{9, "(433) \xC9ros"}}},
      {"(433) \xE9", {}},  // only A-Z are compared without regard to case
      {"Chim", {}},
      {"Nosuchname", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SuggestRecords(records, c.text), c.expected) << "text \"" << c.text << "\"";
  }
}

TEST(SuggestRecords, OffersTenAtMost) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 12; ++i) lines.push_back(ObjectLine(std::to_string(i), " Chi"));
  const std::vector<Suggestion> offered = SuggestRecords(ListOf(lines), "chi");
  ASSERT_EQ(offered.size(), SuggestionScan::kMostSuggestions);
  EXPECT_EQ(offered.front(), (Suggestion{0, "Chi"}));
  EXPECT_EQ(offered.back(), (Suggestion{9, "Chi"}));
}

// A scan that goes on where it stopped finds what a scan in one go finds.
TEST(SuggestionScan, GoesOnWhereItStopped) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 20000; ++i) lines.push_back(ObjectLine(std::to_string(i), " Vesta"));
  lines.push_back(kLines[2]);
  const RecordList records = ListOf(lines);

  SuggestionScan byLines(records, "Cha");
  int steps = 0;
  while (!byLines.AdvanceLines(7)) ++steps;
  EXPECT_GT(steps, 2000);
  EXPECT_EQ(byLines.Suggestions(), (std::vector<Suggestion>{{20000, "(10199) Chariklo"}}));

  // A deadline that has passed still lets every call make headway.
  SuggestionScan late(records, "Cha");
  const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  steps = 0;
  while (!late.Advance(past)) ++steps;
  EXPECT_GT(steps, 0);
  EXPECT_EQ(late.Suggestions(), byLines.Suggestions());

  EXPECT_TRUE(SuggestionScan(RecordList(), "Cha").Complete());
  EXPECT_TRUE(SuggestionScan(records, " ").Complete());
}

}  // namespace
}  // namespace mpcorb
