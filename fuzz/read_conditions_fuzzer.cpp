// The condition reader over any line: it reads every condition or names one
// it cannot in a single line; what it reads comes back the same when written
// out again; and the list of a small catalogue holds exactly the records that
// meet every condition read, each checked here against its column.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/c_locale_names.h"
#include "decoding/orbit_flags.h"
#include "fuzz/property_check.h"
#include "selection/catalogue_columns.h"
#include "selection/conditions.h"
#include "selection/element_fields.h"
#include "selection/object_list.h"

namespace {

using mpcorb::Condition;
using mpcorb::ConditionTest;
using mpcorb::fuzz::Require;

std::string Fixed(double value) {
  if (std::isinf(value)) return {};
  char text[400];
  return std::string(text, std::to_chars(text, text + sizeof text, value,
                                         std::chars_format::fixed).ptr);
}

// A condition as the reader's syntax writes it.
std::string Written(const Condition& condition) {
  std::string text = condition.field->name + ":";
  switch (condition.test) {
    case ConditionTest::kTextBegins:
      return text + condition.text;
    case ConditionTest::kFlagSet:
      for (const mpcorb::OrbitFlag& flag : mpcorb::OrbitFlags()) {
        if (flag.bit == condition.flag) return text + std::string(flag.name);
      }
      return text;
    case ConditionTest::kRange:
      if (condition.field->kind == mpcorb::FieldKind::kYesNo) {
        return text + (condition.low == 1 ? "yes" : "no");
      }
      return text + Fixed(condition.low) + ".." + Fixed(condition.high);
  }
  return text;
}

bool Meets(const Condition& condition, double value) {
  if (std::isnan(value)) return false;
  if (condition.test == ConditionTest::kFlagSet) {
    return (static_cast<unsigned>(value) & condition.flag) != 0;
  }
  return condition.low <= value && value <= condition.high;
}

const mpcorb::RecordList& SmallCatalogue() {
  static const std::string lines[] = {
      "00433   10.38  0.46 K2555 188.70269  178.92870  304.30121   10.82830  0.2228424  "
      "0.55981402   1.4582028  0 E2024-V47  9127  60 1893-2024 0.40 M-v 3Ek MPCLINUX   8804"
      "      (433) Eros          20240912",
      "K07T00A 17.82  0.15 K077Q  12.90817  301.04466    5.18329    3.71150  1.0213370  "
      "0.29853142  -2.2170911  E MPO123456    14   1    5 days 0.12 M-v 3Ek Find_Orb   0003"
      "      2007 TA             20070731",
      "",
      "00004         0.32 K2555 xx                                 0.0887265",
  };
  static const mpcorb::RecordList records = [] {
    std::vector<std::string_view> views(std::begin(lines), std::end(lines));
    return mpcorb::RecordList::FromLines(views);
  }();
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size > 512) return 0;
  const std::string_view line = mpcorb::fuzz::AsText(data, size);
  const std::vector<std::string> texts = mpcorb::SplitConditionLine(line);
  const auto read = mpcorb::ReadConditions(texts, mpcorb::ElementFields());
  if (!read.value) {
    Require(!read.error.empty(), "a message where a condition cannot be read", line);
    Require(read.error.find('\n') == std::string::npos, "a message of one line", read.error);
    return 0;
  }
  Require(read.value->size() == texts.size(), "a condition for each text", line);
  for (const Condition& condition : *read.value) {
    Require(condition.field != nullptr, "a field for each condition", line);
    Require(!std::isnan(condition.low) && !std::isnan(condition.high), "bounds that are numbers",
            line);
    const std::string written = Written(condition);
    const auto again = mpcorb::ReadConditions(std::vector<std::string>{written},
                                              mpcorb::ElementFields());
    Require(again.value.has_value(), "a condition written out reads again", written);
    const Condition& reread = again.value->front();
    Require(reread.field == condition.field && reread.test == condition.test &&
                reread.low == condition.low && reread.high == condition.high &&
                reread.flag == condition.flag && reread.text == condition.text,
            "a condition written out reads as itself", written);
  }

  mpcorb::CatalogueColumns columns(SmallCatalogue(), 1);
  mpcorb::ListWorkspace workspace;
  std::vector<std::uint32_t> rows;
  Require(mpcorb::SelectObjects(columns, *read.value, {}, mpcorb::CLocaleNamesEqual, workspace,
                                rows),
          "a list where nothing stops it", line);
  std::vector<const mpcorb::ObjectField*> fields;
  for (const Condition& condition : *read.value) fields.push_back(condition.field);
  const auto values = columns.Read(fields);
  std::size_t listed = 0;
  for (std::uint32_t i = 0; i < SmallCatalogue().size(); ++i) {
    if (SmallCatalogue()[i].empty()) {
      Require(listed == rows.size() || rows[listed] != i, "no line without a record", line);
      continue;
    }
    bool meets = true;
    for (std::size_t c = 0; c < fields.size(); ++c) {
      if (fields[c]->kind != mpcorb::FieldKind::kText) {
        meets = meets &&
                Meets((*read.value)[c], columns.Value(*fields[c], values->columns[c], i));
      }
    }
    const bool inList = listed < rows.size() && rows[listed] == i;
    if (inList) ++listed;
    Require(!inList || meets, "only records that meet every condition", line);
    // A text condition may leave out a record that meets the others.
    const bool anyText = std::any_of(read.value->begin(), read.value->end(),
                                     [](const Condition& c) {
                                       return c.test == ConditionTest::kTextBegins;
                                     });
    Require(inList || !meets || anyText, "every record that meets every condition", line);
  }
  Require(listed == rows.size(), "rows in catalogue order, each once", line);
  return 0;
}
