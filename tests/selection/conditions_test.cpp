// The condition reader: what each text means, and the one-line message for
// each text it cannot read.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "selection/conditions.h"
#include "selection/element_fields.h"

namespace mpcorb {
namespace {

// Each test runs a table of texts through a reader and compares the whole result, so a new form or
// message is mostly one more row. Condition texts go through ReadConditions by way of Read, while
// sort orders and whole lines go to ReadSortOrder and SplitConditionLine directly. A reading
// carries either a value or an error, and the tests check for the value before they look inside
// it. The infinity here stands for the open end of a range, as in "H:..18".
constexpr double kInf = std::numeric_limits<double>::infinity();

Reading<std::vector<Condition>> Read(const std::vector<std::string>& texts) {
  return ReadConditions(texts, ElementFields());
}

// A lone value is a range whose ends are equal: "U:0" gives 0 to 0, and "type:Apollo" gives 3 to
// 3. Names of types and flags match whatever their case, with '-' or '_' accepted for a blank, and
// a type name may be an end of a range: "type:Atira..Amor" gives 1 to 4. A text condition keeps
// ".." as plain characters.
TEST(ConditionReader, ReadsEveryForm) {
  struct Case {
    const char* text;
    const char* field;
    ConditionTest test;
    double low;
    double high;
    unsigned flag;
    const char* value;
  };
  const Case cases[] = {
      {"H:..18", "H", ConditionTest::kRange, -kInf, 18, 0, ""},
      {"e:0.9..", "e", ConditionTest::kRange, 0.9, kInf, 0, ""},
      {"incl:5..10.5", "incl", ConditionTest::kRange, 5, 10.5, 0, ""},
      {"a: 2.1 .. 3.3 ", "a", ConditionTest::kRange, 2.1, 3.3, 0, ""},
      {"M:-5..-1", "M", ConditionTest::kRange, -5, -1, 0, ""},
      {"H:..", "H", ConditionTest::kRange, -kInf, kInf, 0, ""},
      {"U:0", "U", ConditionTest::kRange, 0, 0, 0, ""},
      {"type:Apollo", "type", ConditionTest::kRange, 3, 3, 0, ""},
      {"type:jupiter_trojan", "type", ConditionTest::kRange, 9, 9, 0, ""},
      {"type:Distant-Object", "type", ConditionTest::kRange, 10, 10, 0, ""},
      {"type:2", "type", ConditionTest::kRange, 2, 2, 0, ""},
      {"type:Atira..Amor", "type", ConditionTest::kRange, 1, 4, 0, ""},
      {"flag:PHA", "flag", ConditionTest::kFlagSet, 0, 0, 32768, ""},
      {"flag:1-km NEO", "flag", ConditionTest::kFlagSet, 0, 0, 4096, ""},
      {"flag:critical-list", "flag", ConditionTest::kFlagSet, 0, 0, 16384, ""},
      {"flag:one_opposition_seen_earlier", "flag", ConditionTest::kFlagSet, 0, 0, 8192, ""},
      {"numbered:yes", "numbered", ConditionTest::kRange, 1, 1, 0, ""},
      {"numbered:NO", "numbered", ConditionTest::kRange, 0, 0, 0, ""},
      {"text:Eros", "text", ConditionTest::kTextBegins, 0, 0, 0, "Eros"},
      {"text:2007 TA", "text", ConditionTest::kTextBegins, 0, 0, 0, "2007 TA"},
      {"text:a..b", "text", ConditionTest::kTextBegins, 0, 0, 0, "a..b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = Read({c.text});
    // Stops the whole test at the first text that fails to read, since the lines below dereference
    // the value.
    ASSERT_TRUE(read.value) << read.error;
    ASSERT_EQ(read.value->size(), 1U);
    const Condition& condition = read.value->front();
    EXPECT_EQ(condition.field->name, c.field);
    EXPECT_EQ(condition.test, c.test);
    // The zeros in the flag and text rows only fill the table, so the ends are compared for ranges
    // alone.
    if (c.test == ConditionTest::kRange) {
      EXPECT_EQ(condition.low, c.low);
      EXPECT_EQ(condition.high, c.high);
    }
    // Checked for every kind, so a range must also leave the flag at 0 and the text empty.
    EXPECT_EQ(condition.flag, c.flag);
    EXPECT_EQ(condition.text, c.value);
  }
}

// The split is at the first "..", so "e:0.1..0.2..0.3" leaves "0.2..0.3" as the upper end, which
// the message then quotes. Field names, unlike type names, keep their case: "h" is unknown though
// "H" is a field.
TEST(ConditionReader, NamesWhatItCannotRead) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"Hmag:..18"}, "unknown field 'Hmag'"},
      {{"H:1x"}, "'1x' is not a number"},
      {{"H:..1x"}, "'1x' is not a number"},
      {{"H:1e3"}, "'1e3' is not a number"},
      {{"H:+5"}, "'+5' is not a number"},
      {{"e:0.1..0.2..0.3"}, "'0.2..0.3' is not a number"},
      {{"H18"}, "'H18' is not FIELD:VALUE or FIELD:MIN..MAX"},
      {{"H:"}, "'H:' has no value"},
      {{"text: "}, "'text:' has no value"},
      {{"type:Apolo"}, "unknown orbit type 'Apolo'"},
      {{"flag:PHX"}, "unknown flag 'PHX'"},
      {{"flag:NEO..PHA"}, "unknown flag 'NEO..PHA'"},
      {{"numbered:maybe"}, "'maybe' is not yes or no"},
      // A message is one line, whatever the text it names holds.
      {{"flag:1\nkm\x7F"}, "unknown flag '1\\x0Akm\\x7F'"},
      {{"h:..18"}, "unknown field 'h'"},
      // The first that cannot be read is named, whatever follows.
      {{"H:..18", "x:1", "H:y"}, "unknown field 'x'"},
  };
  for (const auto& [texts, message] : cases) {
    const auto read = Read(texts);
    // back() needs a text in each row's list; with several texts it labels the failure by the last
    // one, not the one at fault.
    EXPECT_FALSE(read.value) << texts.back();
    EXPECT_EQ(read.error, message);
  }
}

// The leading '-' is taken off before the field is looked up, so messages name the field without
// it.
TEST(ConditionReader, ReadsSortOrders) {
  const auto ascending = ReadSortOrder("a", ElementFields());
  ASSERT_TRUE(ascending.value);
  EXPECT_EQ(ascending.value->field->name, "a");
  EXPECT_FALSE(ascending.value->descending);
  const auto descending = ReadSortOrder("-period", ElementFields());
  ASSERT_TRUE(descending.value);
  EXPECT_EQ(descending.value->field->name, "period");
  EXPECT_TRUE(descending.value->descending);
  EXPECT_EQ(ReadSortOrder("Hmag", ElementFields()).error, "unknown field 'Hmag'");
  EXPECT_EQ(ReadSortOrder("-text", ElementFields()).error, "field 'text' cannot be sorted by");
}

// Quotes may open in the middle of a part and are dropped from it; one left unclosed runs to the
// line's end. A run of blanks or tabs makes no empty parts.
TEST(ConditionReader, SplitsALineAtBlanksOutsideQuotes) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"H:..18 type:Apollo", {"H:..18", "type:Apollo"}},
      {"  H:..18\t\te:0.9..  ", {"H:..18", "e:0.9.."}},
      {R"(text:"2007 TA" flag:"1-km NEO")", {"text:2007 TA", "flag:1-km NEO"}},
      {R"("text:(433) Eros")", {"text:(433) Eros"}},
      {R"(text:"unclosed quote)", {"text:unclosed quote"}},
      {"", {}},
      {"   ", {}},
  };
  for (const auto& [line, parts] : cases) EXPECT_EQ(SplitConditionLine(line), parts) << line;
}

}  // namespace
}  // namespace mpcorb
