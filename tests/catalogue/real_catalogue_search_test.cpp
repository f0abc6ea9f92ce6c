// The search over real catalogue text, checked against the MPC's own readable
// designation of each record (expected_designations.tsv): "(433) Eros" for a
// numbered object, "2013 FY27" for an unnumbered one.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/record_search.h"
#include "decoding/record_decoder.h"
#include "tests/support/catalogue_lines.h"

namespace mpcorb {
namespace {

const std::filesystem::path kDataDir = MPCORB_SHARED_DATA_DIR;

using testing::AsciiCaseInsensitiveEqual;

// One record as the MPC names it.
struct Designation {
  std::string number;  // "433", or empty for an unnumbered object
  std::string name;    // "Eros", "2013 FY27"
};

class RealCatalogueSearch : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kDataDir / "expected_designations.tsv")) {
      GTEST_SKIP() << "no real catalogue excerpts in " << kDataDir;
    }
    std::ifstream in(kDataDir / GetParam(), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(line);
    }
    std::ifstream table(kDataDir / "expected_designations.tsv");
    for (std::string row; std::getline(table, row);) {
      const std::size_t file = row.find('\t');
      const std::size_t line = row.find('\t', file + 1);
      const std::size_t packed = row.find('\t', line + 1);
      if (row.substr(0, file) != GetParam()) continue;
      const std::string readable = row.substr(packed + 1);
      Designation designation;
      if (readable.starts_with('(')) {
        const std::size_t close = readable.find(')');
        designation.number = readable.substr(1, close - 1);
        designation.name = readable.substr(readable.find_first_not_of(' ', close + 1));
      } else {
        designation.name = readable;
      }
      designations_.push_back(designation);
    }
    ASSERT_EQ(designations_.size(), lines_.size()) << "one designation for each line";
  }

  RecordList Records() const {
    return RecordList::FromLines(std::vector<std::string_view>(lines_.begin(), lines_.end()));
  }

  std::vector<std::string> lines_;
  std::vector<Designation> designations_;
};

// The catalogue lists numbered objects first: a number search reaches every one
// of them up to the first line that is not numbered, and no line after it.
TEST_P(RealCatalogueSearch, FindsNumbersUpToTheFirstUnnumberedLine) {
  const RecordList records = Records();
  std::size_t firstUnnumbered = designations_.size();
  for (std::size_t i = 0; i < designations_.size() && firstUnnumbered == designations_.size();
       ++i) {
    if (designations_[i].number.empty()) firstUnnumbered = i;
  }
  for (std::size_t i = 0; i < designations_.size(); ++i) {
    const std::string& number = designations_[i].number;
    if (number.empty()) continue;
    const std::optional<std::size_t> found =
        FindRecord(records, number, &AsciiCaseInsensitiveEqual);
    if (i < firstUnnumbered) {
      ASSERT_EQ(found, i) << "number " << number;
      EXPECT_EQ(DecodeRecord(records, static_cast<std::int64_t>(i)).number, number);
    } else {
      EXPECT_EQ(found, std::nullopt)
          << "number " << number << " lies beyond line " << firstUnnumbered;
    }
  }
}

TEST_P(RealCatalogueSearch, FindsEveryObjectByItsName) {
  const RecordList records = Records();
  for (std::size_t i = 0; i < designations_.size(); ++i) {
    const std::string& name = designations_[i].name;
    std::size_t first = 0;
    while (!AsciiCaseInsensitiveEqual(designations_[first].name, name)) ++first;
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(FindRecord(records, name, &AsciiCaseInsensitiveEqual), first) << name;
    EXPECT_EQ(FindRecord(records, lower, &AsciiCaseInsensitiveEqual), first) << lower;
    EXPECT_EQ(DecodeRecord(records, static_cast<std::int64_t>(first)).name, name);
  }
}

INSTANTIATE_TEST_SUITE_P(Excerpts, RealCatalogueSearch,
                         ::testing::Values("nebulosa.ts_MPCORB.dat",
                                           "NEA_2026-06_selected_lines.txt", "Distant_2019-05.txt",
                                           "NEA_2019-07_cut.txt",
                                           "astrometrica_findorb_MPCORB.DAT"));

// The 2026 excerpt without its two unnumbered lines: packed numbers (Z9170,
// a0191) and tilde numbers (~17N1 = 886663) are found by number.
TEST(RealCatalogueSearchNumbers, FindsPackedAndTildeNumbers) {
  std::ifstream in(kDataDir / "NEA_2026-06_selected_lines.txt", std::ios::binary);
  if (!in) GTEST_SKIP() << "no real catalogue excerpts in " << kDataDir;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with('K')) lines.push_back(line);
  }
  const RecordList records =
      RecordList::FromLines(std::vector<std::string_view>(lines.begin(), lines.end()));
  struct Expected {
    const char* number;
    const char* name;
  };
  for (const Expected& e : {Expected{"359170", "2009 CN5"}, Expected{"360191", "1988 TA"},
                            Expected{"886663", "2021 JW1"}, Expected{"895850", "2024 AN2"}}) {
    const std::optional<std::size_t> found =
        FindRecord(records, e.number, &AsciiCaseInsensitiveEqual);
    ASSERT_TRUE(found.has_value()) << e.number;
    const RecordView view = DecodeRecord(records, static_cast<std::int64_t>(*found));
    EXPECT_EQ(view.number, e.number);
    EXPECT_EQ(view.name, e.name);
  }
}

}  // namespace
}  // namespace mpcorb
