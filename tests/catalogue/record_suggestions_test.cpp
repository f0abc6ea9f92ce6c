#include "catalogue/record_suggestions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogue/c_locale_names.h"
#include "catalogue/record_search.h"
#include "decoding/number_text.h"
#include "decoding/record_name.h"
#include "tests/support/catalogue_lines.h"

namespace mpcorb {
namespace {

using testing::DesignatedLine;
using testing::ObjectLine;

RecordList ListOf(const std::vector<std::string>& lines) {
  return RecordList::FromLines(std::vector<std::string_view>(lines.begin(), lines.end()));
}

// What the list shows: each entry's line and text.
using Shown = std::vector<std::pair<std::size_t, std::string>>;
Shown ShownOf(const std::vector<Suggestion>& suggestions) {
  Shown shown;
  for (const Suggestion& s : suggestions) shown.emplace_back(s.index, s.entry);
  return shown;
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
    ObjectLine("00007", " Iris").substr(0, 160),  // the columns after 160 are optional
    DesignatedLine("52387", " (52387) Huitzilopochtli"),
};

TEST(SuggestRecords, OffersTheNumbersObjectThenTheFirstWhoseNamesBeginWithTheText) {
  const RecordList records = ListOf(kLines);
  struct Case {
    const char* text;
    Shown expected;
  };
  const std::pair<std::size_t, std::string> ceres{0, "(1) Ceres"};
  const std::pair<std::size_t, std::string> chiron{1, "(2060) Chiron"};
  const std::pair<std::size_t, std::string> chariklo{2, "(10199) Chariklo"};
  const std::pair<std::size_t, std::string> chaos{3, "(19521) Chaos"};
  const std::pair<std::size_t, std::string> eros{9, "(433) \xC9ros"};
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
      {"(433) \xC9", {eros}},
      {"(433) \xE9", {eros}},  // Latin-1 letters fold as A-Z do
      // A text that searches by number offers the number's object first, once.
      {"433", {eros}},
      {"+433", {eros}},
      {"1", {ceres, chariklo, chaos, {6, "(100191) 1999 RA1"}}},
      {"00001", {ceres}},
      {"10", {chariklo}},
      {"A0191", {{6, "(100191) 1999 RA1"}}},
      {"a0191", {}},  // 360191: no such line
      {"100191", {{6, "(100191) 1999 RA1"}}},
      // A line that ends before its names shows its packed form.
      {"7", {{10, "00007"}}},
      {"0000", {ceres, {5, "Astraea"}, {10, "00007"}}},
      {"Huitz", {{11, "(52387) Huitzilopochtli"}}},
      {"Chim", {}},
      {"Nosuchname", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShownOf(SuggestRecords(records, c.text)), c.expected) << "text \"" << c.text << "\"";
  }
}

// The text a chosen entry leaves in the search field fits it and finds the
// same object again: a numbered object's number, else its designation.
TEST(SuggestRecords, LeavesATextThatFindsTheObjectAgain) {
  const RecordList records = ListOf(kLines);
  const std::pair<const char*, const char*> cases[] = {
      {"Huitz", "52387"}, {"433", "433"},   {"A01", "100191"},
      {"2007 t", "2007 TA"}, {"K07Tb", "2007 TC373"}, {"7", "7"},
  };
  for (const auto& [typed, searchText] : cases) {
    const std::vector<Suggestion> offered = SuggestRecords(records, typed);
    ASSERT_FALSE(offered.empty()) << typed;
    EXPECT_EQ(offered.front().searchText, searchText) << typed;
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (TrimmedNumberColumns(records[i]).empty()) continue;
    const std::string text = RefindingText(records[i], SuggestionScan::kSearchTextLength);
    EXPECT_LE(text.size(), SuggestionScan::kSearchTextLength);
    EXPECT_EQ(FindRecord(records, text, CLocaleNamesEqual), i) << "line " << i << ": " << text;
  }
}

// Where neither the designation nor the Name fits the field, or one reads as
// a number, the packed form is what finds the line.
TEST(RefindingText, FallsBackToThePackedForm) {
  const std::vector<std::string> lines = {
      ObjectLine("K26H00A", " 433"),  // a Name that would search by number
      DesignatedLine("K26H00B", "A designation too long to fit"),
  };
  const RecordList records = ListOf(lines);
  EXPECT_EQ(RefindingText(records[0], 20), "K26H00A");
  EXPECT_EQ(RefindingText(records[1], 20), "K26H00B");
}

// Every object offered for a text that is its whole Name or designation, in
// any case, is the one Search finds with that text.
TEST(SuggestRecords, OffersOnlyWhatSearchFinds) {
  const RecordList records = ListOf(kLines);
  std::string unpacked;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const SearchedTexts texts = ReadSearchedTexts(records[i], ReadNumberColumns(records[i]),
                                                  unpacked);
    for (const std::string_view whole : {texts.name, texts.readable}) {
      if (whole.empty()) continue;
      std::string flipped(whole);
      for (char& c : flipped) {
        const auto code = static_cast<unsigned char>(c);
        if ((code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7))
          c = static_cast<char>(code - 32);
        else if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7))
          c = static_cast<char>(code + 32);
      }
      for (const std::string& text : {std::string(whole), flipped}) {
        for (const Suggestion& offered : SuggestRecords(records, text)) {
          if (offered.index != i) continue;
          EXPECT_EQ(FindRecord(records, text, CLocaleNamesEqual), i) << text;
        }
      }
    }
  }
}

TEST(SuggestRecords, OffersTenAtMost) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 12; ++i) lines.push_back(ObjectLine(std::to_string(i), " Chi"));
  const std::vector<Suggestion> offered = SuggestRecords(ListOf(lines), "chi");
  ASSERT_EQ(offered.size(), SuggestionScan::kMostSuggestions);
  EXPECT_EQ(offered.front().index, 0u);
  EXPECT_EQ(offered.back().index, 9u);

  // The number's object heads them even where ten names come before it.
  lines.clear();
  for (int i = 10; i <= 21; ++i) lines.push_back(ObjectLine(std::to_string(i), " Chi"));
  lines.push_back(ObjectLine("00001", " Ceres"));
  const std::vector<Suggestion> numberFirst = SuggestRecords(ListOf(lines), "1");
  ASSERT_EQ(numberFirst.size(), SuggestionScan::kMostSuggestions);
  EXPECT_EQ(numberFirst.front().index, 12u);
  EXPECT_EQ(numberFirst[1].index, 0u);
  EXPECT_EQ(numberFirst.back().index, 8u);
}

// A scan that goes on where it stopped finds what a scan in one go finds, the
// number's object first however many slices looking for it takes: until it
// is found the scan shows nothing, so that entries are only added at the end.
TEST(SuggestionScan, GoesOnWhereItStopped) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 20000; ++i) lines.push_back(ObjectLine(std::to_string(i), " Vesta"));
  lines.push_back(kLines[2]);
  const RecordList records = ListOf(lines);

  for (const auto& [text, expected] :
       {std::pair<const char*, Shown>{"Cha", {{20000, "(10199) Chariklo"}}},
        std::pair<const char*, Shown>{"10199", {{10198, "Vesta"}, {20000, "(10199) Chariklo"}}},
        std::pair<const char*, Shown>{"30000", {}}}) {
    SuggestionScan byLines(records, text);
    int steps = 0;
    std::vector<Suggestion> before;
    while (!byLines.AdvanceLines(7)) {
      ++steps;
      const std::vector<Suggestion>& now = byLines.Suggestions();
      ASSERT_TRUE(std::equal(before.begin(), before.end(), now.begin(),
                             now.begin() + static_cast<long>(std::min(before.size(), now.size()))))
          << text;
      ASSERT_GE(now.size(), before.size()) << text;
      before = now;
    }
    EXPECT_GT(steps, 1400) << text;
    EXPECT_EQ(ShownOf(byLines.Suggestions()), expected) << text;

    // A deadline that has passed still lets every call make headway.
    SuggestionScan late(records, text);
    const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
    steps = 0;
    while (!late.Advance(past)) ++steps;
    EXPECT_GT(steps, 0) << text;
    EXPECT_EQ(late.Suggestions(), byLines.Suggestions()) << text;
  }

  EXPECT_TRUE(SuggestionScan(RecordList(), "Cha").Complete());
  EXPECT_TRUE(SuggestionScan(RecordList(), "433").Complete());
  EXPECT_TRUE(SuggestionScan(records, " ").Complete());
}

}  // namespace
}  // namespace mpcorb
