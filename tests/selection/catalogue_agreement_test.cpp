// `select` against the fields read again apart from the engine
// (independent_reading.h), on every real MPC file and on a generated catalogue
// of full size: for each field, ranges, open ends and an exact value, the
// named values of type, flag and numbered, and sorts both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/c_locale_names.h"
#include "decoding/orbit_flags.h"
#include "selection/catalogue_columns.h"
#include "selection/cell_text.h"
#include "selection/conditions.h"
#include "selection/element_fields.h"
#include "selection/object_list.h"
#include "tests/support/catalogue_loading.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_system.h"
#include "independent_reading.h"

namespace mpcorb {
namespace {

const std::filesystem::path kDataDir = MPCORB_SHARED_DATA_DIR;

using Rows = std::vector<std::uint32_t>;
using Values = std::vector<std::optional<double>>;

// The shortest text in fixed notation that reads back as `value`.
std::string FixedShortest(double value) {
  // 400 characters hold the longest double in fixed notation: up to 309 digits before the point,
  // or about 325 after it for the tiniest values, with room for a sign.
  char text[400];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
  // to_chars writes no terminating zero, so the string is cut at the end pointer it returns.
  return std::string(text, end);
}

// Select asks the engine, while Expected and ExpectedOrder work out the same rows from
// Independent's values; the checks compare the two lists, order included. Rows are line indices
// into the record list, which is held by reference and must outlive this object.
class Agreement {
 public:
  explicit Agreement(const RecordList& records)
      : records_(records), columns_(records), isRecord_(records.size()) {
    for (std::size_t i = 0; i < records.size(); ++i) isRecord_[i] = testing::IsRecord(records[i]);
  }

  // With no conditions every record is asked for, and with no sort text the default order stands.
  // A condition that cannot be read fails the test but does not stop it: the selection then runs
  // with no conditions.
  Rows Select(const std::vector<std::string>& conditions, std::string_view sort = {}) {
    const Reading<std::vector<Condition>> read = ReadConditions(conditions, ElementFields());
    EXPECT_TRUE(read.value) << read.error;
    SortOrder order;
    if (!sort.empty()) order = *ReadSortOrder(sort, ElementFields()).value;
    Rows rows;
    EXPECT_TRUE(SelectObjects(columns_, read.value.value_or(std::vector<Condition>{}), order,
                              CLocaleNamesEqual, workspace_, rows));
    return rows;
  }

  // Read once a field: a full-size catalogue has 1.46 million lines.
  const Values& Independent(std::string_view field) {
    // try_emplace adds an empty entry only for a field not met before, and only then are the lines
    // read. References into a std::map stay valid as others are added, which CheckAll needs: it
    // holds the values of H, e and incl at once.
    const auto [place, added] = independent_.try_emplace(std::string(field));
    if (added) {
      place->second.resize(records_.size());
      for (std::size_t i = 0; i < records_.size(); ++i) {
        // Lines that are not records get an entry too, so that the index stays the line's;
        // isRecord_ leaves them out later.
        place->second[i] = testing::IndependentValue(field, records_[i]);
      }
    }
    return place->second;
  }

  // Both ends are included, so low equal to high asks for an exact value and an infinity leaves an
  // end open. A blank value matches no range, not even one open at both ends. The rows come out in
  // line order.
  Rows Expected(const Values& values, double low, double high) const {
    Rows rows;
    for (std::uint32_t i = 0; i < values.size(); ++i) {
      if (isRecord_[i] && values[i] && *values[i] >= low && *values[i] <= high) {
        rows.push_back(i);
      }
    }
    return rows;
  }

  Rows ExpectedOrder(const Values& values, bool descending) const {
    std::vector<std::pair<double, std::uint32_t>> known;
    Rows blank;
    for (std::uint32_t i = 0; i < values.size(); ++i) {
      if (!isRecord_[i]) continue;
      if (values[i]) {
        // Negating the value, rather than reversing the sorted list, keeps equal values in line
        // order when descending: 5, 3, 5 on rows 0, 1, 2 gives 0, 2, 1, where a reversal would
        // give 2, 0, 1.
        known.emplace_back(descending ? -*values[i] : *values[i], i);
      } else {
        blank.push_back(i);
      }
    }
    // By value, then by line: the order of a stable sort.
    std::sort(known.begin(), known.end());
    Rows rows;
    for (const auto& [value, row] : known) rows.push_back(row);
    // Records without a value come last in both directions, in line order.
    rows.insert(rows.end(), blank.begin(), blank.end());
    return rows;
  }

  // Every way a number field is asked for, against the values read again;
  // flags and yes or no are asked for by name alone, and sorted by their number.
  void CheckNumberField(std::string_view name, bool ranges) {
    SCOPED_TRACE(std::string("field ") + std::string(name));
    const Values& values = Independent(name);
    std::vector<double> known;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (values[i] && isRecord_[i]) known.push_back(*values[i]);
    }
    std::sort(known.begin(), known.end());
    const std::string field(name);
    if (ranges) {
      EXPECT_EQ(Select({field + ":.."}), Expected(values, -INFINITY, INFINITY));
    }
    if (ranges && !known.empty()) {
      // The bounds are quartiles taken from the data: of 8 known values, those at index 2 and 6.
      // Since each bound occurs in the catalogue, the ranges also test that their ends are
      // included, and the exact value has at least one row to find.
      const double low = known[known.size() / 4];
      const double high = known[known.size() * 3 / 4];
      // The text must read back as the very same double; a rounded bound could drop or add the
      // rows that lie on it.
      const std::string lowText = FixedShortest(low);
      const std::string highText = FixedShortest(high);
      EXPECT_EQ(Select({field + ":" + lowText + ".." + highText}), Expected(values, low, high));
      EXPECT_EQ(Select({field + ":.." + lowText}), Expected(values, -INFINITY, low));
      EXPECT_EQ(Select({field + ":" + highText + ".."}), Expected(values, high, INFINITY));
      EXPECT_EQ(Select({field + ":" + highText}), Expected(values, high, high));
    }
    EXPECT_EQ(Select({}, field), ExpectedOrder(values, false));
    EXPECT_EQ(Select({}, "-" + field), ExpectedOrder(values, true));
  }

  // The values shown: the record's own text, or the figure to its decimals.
  void CheckCells(std::string_view name, int decimals) {
    SCOPED_TRACE(std::string("cells of ") + std::string(name));
    const ObjectField& field = *ElementFields().Find(name);
    const ObjectField* const fields[] = {&field};
    const std::optional<CatalogueColumns::Columns> read = columns_.Read(fields);
    const CatalogueColumns::Column& column = read->columns[0];
    // Every 97th line is enough here: about 15,000 of the 1.46 million in the full-size catalogue.
    for (std::size_t i = 0; i < records_.size(); i += 97) {
      const std::optional<double> value = testing::IndependentValue(name, records_[i]);
      std::string expected;
      // A blank value leaves the expected text empty. Decimals above 0 mark a figure to be
      // formatted, and 0 means the text is taken from the line itself.
      if (value && decimals > 0) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, *value);
        expected = text;
      }
      if (value && decimals == 0) expected = ShownColumns(name, records_[i]);
      // The first differing cell ends the check of this field only; CheckAll goes on with the
      // next.
      ASSERT_EQ(CellText(field, records_[i], columns_.Value(field, column, i)), expected)
          << "line " << i;
    }
  }

  void CheckAll() {
    for (const ObjectField& field : ElementFields().fields()) {
      if (field.kind == FieldKind::kNumber || field.kind == FieldKind::kYesNo ||
          field.kind == FieldKind::kOrbitType || field.kind == FieldKind::kFlags) {
        CheckNumberField(field.name, field.kind == FieldKind::kNumber ||
                                         field.kind == FieldKind::kOrbitType);
      }
    }
    const Values& types = Independent("type");
    for (const OrbitType& type : OrbitTypes()) {
      EXPECT_EQ(Select({"type:" + std::string(type.name)}),
                Expected(types, type.value, type.value))
          << type.name;
    }
    const Values& flags = Independent("flag");
    for (const OrbitFlag& flag : OrbitFlags()) {
      Rows expected;
      for (const std::uint32_t row : Expected(flags, -INFINITY, INFINITY)) {
        // One number carries several flags as bits, so each is tested by its mask: a value of 6
        // counts for both bit 2 and bit 4. The open range above has already left out blanks, so
        // the value can be dereferenced.
        if ((static_cast<unsigned>(*flags[row]) & flag.bit) != 0) expected.push_back(row);
      }
      EXPECT_EQ(Select({"flag:" + std::string(flag.name)}), expected) << flag.name;
    }
    const Values& numbered = Independent("numbered");
    EXPECT_EQ(Select({"numbered:yes"}), Expected(numbered, 1, 1));
    EXPECT_EQ(Select({"numbered:no"}), Expected(numbered, 0, 0));
    // Three conditions at once hold where each holds.
    const Values& h = Independent("H");
    const Values& e = Independent("e");
    const Values& incl = Independent("incl");
    Rows all;
    // H is narrowed first through Expected; a record with a blank e or incl then fails, as a blank
    // meets no condition.
    for (const std::uint32_t row : Expected(h, -INFINITY, 18)) {
      if (e[row] && *e[row] >= 0.1 && *e[row] <= 0.3 && incl[row] && *incl[row] <= 10) {
        all.push_back(row);
      }
    }
    EXPECT_EQ(Select({"H:..18", "e:0.1..0.3", "incl:..10"}), all);
    for (const auto& [name, decimals] :
         {std::pair{"H", 0}, {"a", 0}, {"U", 0}, {"lastobs", 0}, {"q", 7}, {"Q", 7},
          {"period", 4}, {"epoch", 1}}) {
      CheckCells(name, decimals);
    }
  }

 private:
  // Column numbers count from 1 and include both ends, so 106 to 106 is one character. The last
  // return serves lastobs, and any other name given 0 decimals in CheckAll needs its own branch
  // here.
  static std::string ShownColumns(std::string_view name, std::string_view line) {
    if (name == "H") return testing::Cut(line, 9, 13);
    if (name == "a") return testing::Cut(line, 93, 103);
    if (name == "U") return testing::Cut(line, 106, 106);
    return testing::Cut(line, 195, 202);
  }

  const RecordList& records_;
  CatalogueColumns columns_;
  ListWorkspace workspace_;
  std::vector<bool> isRecord_;
  std::map<std::string, Values> independent_;
};

// Every catalogue file among the real excerpts: all but the tables and notes.
std::vector<std::filesystem::path> RealCatalogueFiles() {
  std::vector<std::filesystem::path> files;
  // The directory iterator would throw on a missing folder; an empty list lets the test skip
  // instead.
  if (!std::filesystem::is_directory(kDataDir)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kDataDir)) {
    const std::string suffix = entry.path().extension().string();
    if (entry.is_regular_file() && suffix != ".tsv" && suffix != ".md") {
      files.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting makes the files run in the same order each time.
  std::sort(files.begin(), files.end());
  return files;
}

TEST(RealCatalogueSelect, AgreesWithTheColumnsReadAgainInEveryFile) {
  const std::vector<std::filesystem::path> files = RealCatalogueFiles();
  if (files.empty()) GTEST_SKIP() << "no real catalogue excerpts in " << kDataDir;
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.string());
    const RecordList records = testing::LoadWithAvailableMemory(file);
    Agreement(records).CheckAll();
  }
}

// The generator writes what the real file holds at its size: 1.46 million
// records, the blank line between the numbered and the others included.
TEST(GeneratedCatalogueSelect, AgreesWithTheColumnsReadAgainAtFullSize) {
  const testing::TempFolder folder;
  const std::filesystem::path file = folder.path() / "MPCORB.DAT";
  const testing::ChildResult generated =
      testing::RunProgram(MPCORB_GENERATOR, {"1460000", file.string()}, {});
  ASSERT_TRUE(generated.exited && generated.exitCode == 0) << generated.errors;
  const RecordList records = testing::LoadWithAvailableMemory(file);
  // More than the number of records asked for, because the blank line is counted in the list as
  // well.
  ASSERT_GT(records.size(), 1'460'000U);
  Agreement(records).CheckAll();
}

}  // namespace
}  // namespace mpcorb
