// The list on small catalogues: which records meet conditions, blank and
// damaged columns, the lines that are no record, the sort's order, the text
// condition's comparison, a request stopped, and a field of another source.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/c_locale_names.h"
#include "selection/catalogue_columns.h"
#include "selection/conditions.h"
#include "selection/element_fields.h"
#include "selection/object_list.h"
#include "tests/support/catalogue_lines.h"

namespace mpcorb {
namespace {

using Rows = std::vector<std::uint32_t>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An object's line with its H (columns 9-13) and e (71-79) as given.
std::string Record(std::string_view number, std::string_view h = " 17.8",
                   std::string_view e = "0.2133706") {
  std::string line = testing::ObjectLine(number, "");
  line.replace(8, 5, h);
  line.replace(70, 9, e);
  return line;
}

class ObjectList : public ::testing::Test {
 protected:
  void Use(std::vector<std::string> lines) {
    lines_ = std::move(lines);
    std::vector<std::string_view> views(lines_.begin(), lines_.end());
    records_ = RecordList::FromLines(views);
    columns_.emplace(records_, 3);
  }

  Rows Select(const std::vector<std::string>& conditions, std::string_view sort = {},
              const NameComparison& namesEqual = CLocaleNamesEqual) {
    const auto read = ReadConditions(conditions, ElementFields());
    EXPECT_TRUE(read.value) << read.error;
    SortOrder order;
    if (!sort.empty()) order = *ReadSortOrder(sort, ElementFields()).value;
    Rows rows;
    EXPECT_TRUE(SelectObjects(*columns_, *read.value, order, namesEqual, workspace_, rows));
    return rows;
  }

  std::vector<std::string> lines_;
  RecordList records_;
  std::optional<CatalogueColumns> columns_;
  ListWorkspace workspace_;
};

TEST_F(ObjectList, ABlankDamagedOrCutColumnMeetsNoCondition) {
  std::string cut = Record("00005");
  cut.resize(12);  // H keeps " 17.", which reads as 17
  Use({Record("00001", " 15.0"),
       Record("00002", "     "),
       Record("00003", "18.2x"),
       Record("00004", " 18.0", "         "),
       cut,
       Record("00006", "-0.5 ")});
  struct Case {
    std::vector<std::string> conditions;
    Rows rows;
  };
  const Case cases[] = {
      {{}, {0, 1, 2, 3, 4, 5}},
      {{"H:.."}, {0, 3, 4, 5}},
      {{"H:..18"}, {0, 3, 4, 5}},
      {{"H:18"}, {3}},
      {{"H:17.."}, {3, 4}},  // the cut line's H reads as the "17.8" it kept
      {{"H:..0"}, {5}},
      {{"H:15..18", "e:0.2.."}, {0}},
      {{"e:.."}, {0, 1, 2, 5}},
      {{"H:19.."}, {}},
      {{"H:18..15"}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Select(c.conditions), c.rows) << ::testing::PrintToString(c.conditions);
  }
}

TEST_F(ObjectList, LinesWithBlankNumberColumnsAreNoRecords) {
  std::string blankNumber = Record("00002");
  blankNumber.replace(0, 7, "       ");
  Use({Record("00001"), blankNumber, "", Record("K07T00A")});
  EXPECT_EQ(Select({}), (Rows{0, 3}));
  EXPECT_EQ(Select({"H:.."}, "-H"), (Rows{0, 3}));
  EXPECT_EQ(Select({"numbered:yes"}), (Rows{0}));
  EXPECT_EQ(Select({"numbered:no"}), (Rows{3}));
  EXPECT_EQ(columns_->RecordCount(), 2U);
}

TEST_F(ObjectList, SortsStablyWithBlanksLastEitherWay) {
  Use({Record("00001", " 16.0"), Record("00002", "     "),
       Record("00003", " 14.0"), Record("00004", " 16.0"),
       Record("00005", "-0.0 "), Record("00006", " 0.0 "),
       Record("00007", "  xx "), Record("00008", " 14.0"),
       Record("00009", " -3.5")});
  EXPECT_EQ(Select({}, "H"), (Rows{8, 4, 5, 2, 7, 0, 3, 1, 6}));
  EXPECT_EQ(Select({}, "-H"), (Rows{0, 3, 2, 7, 4, 5, 8, 1, 6}));
  EXPECT_EQ(Select({"H:0.."}, "-H"), (Rows{0, 3, 2, 7, 4, 5}));
}

// A column's keys hold its values to the decimals it is laid out with, and
// within a reach; beyond either, two values may share a key, and the values
// themselves decide at a condition's ends and in the sort.
TEST_F(ObjectList, ValuesTheKeysDoNotHoldAreComparedAsThemselves) {
  Use({Record("00001", " 1.80", "0.2133706"), Record("00002", "1.805", "107.37419"),
       Record("00003", "1.804", "123456789"), Record("00004", " 1.81", "107.37418"),
       Record("00005", "1.795", "123456788"), Record("00006", " 1.80", "200.00000")});
  struct Case {
    std::vector<std::string> conditions;
    std::string_view sort;
    Rows rows;
  };
  const Case cases[] = {
      {{}, "H", {4, 0, 5, 2, 1, 3}},
      {{}, "-H", {3, 1, 2, 0, 5, 4}},
      {{"H:1.8..1.804"}, {}, {0, 2, 5}},
      {{"H:1.8045.."}, {}, {1, 3}},
      {{"H:..1.8"}, {}, {0, 4, 5}},
      {{"H:1.805"}, {}, {1}},
      {{}, "e", {0, 3, 1, 5, 4, 2}},
      {{}, "-e", {2, 4, 5, 1, 3, 0}},
      {{"e:107.37419..200"}, {}, {1, 5}},
      {{"e:..107.37418"}, {}, {0, 3}},
      {{"e:123456789"}, {}, {2}},
      {{"e:123456788.5.."}, "-H", {2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Select(c.conditions, c.sort), c.rows)
        << (c.conditions.empty() ? "" : c.conditions[0]) << " sorted by " << c.sort;
  }
}

TEST(SortRows, AgreesWithAStableSortOfTheValues) {
  std::mt19937_64 random(20261226);
  const auto uniform = [&] { return std::uniform_real_distribution<double>(-1e6, 1e6)(random); };
  const auto few = [&] { return static_cast<double>(random() % 7) * 0.25 - 0.5; };
  const auto tiny = [&] { return std::ldexp(uniform(), -1070); };  // subnormal numbers
  // Many values between two floats: the sort's ties of its first key.
  const auto close = [&] { return 1.0 + static_cast<double>(random() % 1000) * 1e-13; };
  const std::pair<const char*, std::function<double()>> kinds[] = {
      {"uniform", uniform}, {"few distinct", few}, {"subnormal", tiny}, {"close", close}};
  for (const auto& [kind, draw] : kinds) {
    for (const std::size_t size : {0UL, 1UL, 2UL, 1000UL, 100000UL}) {
      SCOPED_TRACE(std::string(kind) + ", " + std::to_string(size));
      std::vector<double> values(size);
      for (double& value : values) value = random() % 10 == 0 ? kNaN : draw();
      Rows rows;
      for (std::uint32_t i = 0; i < size; ++i) {
        if (random() % 3 != 0) rows.push_back(i);
      }
      // Rows in any order keep it where their values tie.
      Rows shuffled = rows;
      std::shuffle(shuffled.begin(), shuffled.end(), random);
      const std::pair<const Rows*, bool> orders[] = {
          {&rows, false}, {&rows, true}, {&shuffled, false}};
      for (const auto& [given, descending] : orders) {
        Rows expected = *given;
        const bool down = descending;
        std::stable_sort(expected.begin(), expected.end(), [&](std::uint32_t a, std::uint32_t b) {
          const double x = values[a];
          const double y = values[b];
          if (std::isnan(x) || std::isnan(y)) return !std::isnan(x) && std::isnan(y);
          return down ? x > y : x < y;
        });
        Rows sorted = *given;
        ListWorkspace workspace;
        SortRows(sorted, values, descending, workspace);
        EXPECT_EQ(sorted, expected) << (descending ? "descending" : "ascending")
                                    << (given == &shuffled ? ", shuffled rows" : "");
      }
    }
  }
}

TEST_F(ObjectList, TextBeginsTheNameOrADesignationByTheComparisonGiven) {
  Use({testing::DesignatedLine("00433", "   (433) Eros"), testing::ObjectLine("K07T00A", "K07T00A"),
       testing::ObjectLine("00719", "Albert"), testing::ObjectLine("a0191", "Erosa")});
  const std::pair<const char*, Rows> cases[] = {
      {"text:Eros", {0, 3}},       {"text:eROS", {0, 3}},   {"text:(433)", {0}},
      {"text:2007 t", {1}},        {"text:K07T", {1}},      {"text:k07t", {}},
      {"text:004", {0}},           {"text:Erosa!", {}},     {"text:a01", {3}},
  };
  for (const auto& [condition, rows] : cases) EXPECT_EQ(Select({condition}), rows) << condition;
  // The comparison given decides, called on this thread alone.
  const std::thread::id caller = std::this_thread::get_id();
  std::size_t calls = 0;
  const NameComparison anyName = [&](std::string_view, std::string_view) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    ++calls;
    return true;
  };
  // Names shorter than the text do not begin with it: "Erosa" here.
  EXPECT_EQ(Select({"text:Zzzzzz"}, {}, anyName), (Rows{0, 1, 2}));
  EXPECT_GT(calls, 0U);
}

TEST_F(ObjectList, AStoppedRequestGivesNoList) {
  Use({Record("00001"), Record("00002")});
  std::stop_source stopped;
  stopped.request_stop();
  const auto read = ReadConditions(std::vector<std::string>{"G:.."}, ElementFields());
  Rows rows;
  EXPECT_FALSE(SelectObjects(*columns_, *read.value, {}, CLocaleNamesEqual, workspace_, rows,
                             stopped.get_token()));
  // The column was dropped half read, and is read whole by the next request.
  EXPECT_EQ(columns_->BytesHeld(), 0U);
  EXPECT_EQ(Select({"G:.."}), (Rows{0, 1}));
}

// A field of another source, as the sky's fields are: its column is filled
// once for the catalogue, from every line, and then kept.
TEST_F(ObjectList, AFieldOfAnotherSourceIsReadOnceAndKept) {
  std::vector<std::string> lines;
  for (int i = 0; i < 5000; ++i) {
    char number[8];
    std::snprintf(number, sizeof number, "%05d", i + 1);
    lines.push_back(Record(number));
  }
  Use(lines);
  std::atomic<std::size_t> filled = 0;
  ObjectField doubled{"twice", FieldKind::kNumber, {}, 0, 0, 0};
  doubled.source.key = "twice@1";
  doubled.source.fill = [&](const RecordList&, std::size_t begin, std::size_t end,
                            double* values) {
    for (std::size_t i = begin; i < end; ++i) values[i - begin] = 2.0 * i;
    filled += end - begin;
  };
  const FieldRegistry fields({doubled});
  const auto read = ReadConditions(std::vector<std::string>{"twice:100..104"}, fields);
  ASSERT_TRUE(read.value) << read.error;
  const Reading<SortOrder> order = ReadSortOrder("-twice", fields);
  for (int request = 0; request < 2; ++request) {
    Rows rows;
    ASSERT_TRUE(SelectObjects(*columns_, *read.value, *order.value, CLocaleNamesEqual,
                              workspace_, rows));
    EXPECT_EQ(rows, (Rows{52, 51, 50}));
  }
  EXPECT_EQ(filled, lines.size());
  // Its keys, and its values, which only its fill gives.
  EXPECT_EQ(columns_->BytesHeld(), lines.size() * (sizeof(std::uint32_t) + sizeof(double)));
}

}  // namespace
}  // namespace mpcorb
