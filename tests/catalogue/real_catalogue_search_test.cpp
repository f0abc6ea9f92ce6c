// The search over real catalogue files as they load, checked against the MPC's
// own readable designation of each record (expected_designations.tsv): "(433)
// Eros" for a numbered object, "2013 FY27" for an unnumbered one.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "catalogue/record_search.h"
#include "decoding/record_decoder.h"
#include "tests/support/catalogue_lines.h"
#include "tests/support/catalogue_loading.h"
#include "text/text.h"

namespace mpcorb {
namespace {

const std::filesystem::path kDataDir = MPCORB_SHARED_DATA_DIR;

using testing::AsciiCaseInsensitiveEqual;

// One record as the MPC names it, at its place in the list the file loads as.
struct Designation {
  std::size_t index = 0;  // in the loaded list
  std::string packed;     // columns 1-7: "00433", "K13F27Y", "ALD0012"
  std::string readable;   // columns 167-194: "(433) Eros", "2013 FY27"
  std::string number;     // "433", or empty for an unnumbered object
  std::string name;       // "Eros", "2013 FY27"
};

std::string InCase(std::string text, bool upper) {
  for (char& c : text) {
    c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                : std::tolower(static_cast<unsigned char>(c)));
  }
  return text;
}

class RealCatalogueSearch : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kDataDir / "expected_designations.tsv")) {
      GTEST_SKIP() << "no real catalogue excerpts in " << kDataDir;
    }
    const std::filesystem::path file = kDataDir / GetParam();
    records_ = testing::LoadWithAvailableMemory(file.string());
    std::ifstream in(file, std::ios::binary);
    std::size_t fileLines = 0;
    for (std::string line; std::getline(in, line);) ++fileLines;
    // The header drop takes lines from the front only.
    const std::size_t dropped = fileLines - records_.size();

    std::ifstream table(kDataDir / "expected_designations.tsv");
    for (std::string row; std::getline(table, row);) {
      const std::size_t file = row.find('\t');
      const std::size_t line = row.find('\t', file + 1);
      const std::size_t packed = row.find('\t', line + 1);
      if (row.substr(0, file) != GetParam()) continue;
      const std::size_t lineNumber = std::stoul(row.substr(file + 1, line - file - 1));
      if (lineNumber <= dropped) continue;
      Designation designation;
      designation.index = lineNumber - 1 - dropped;
      designation.packed = row.substr(line + 1, packed - line - 1);
      designation.readable = row.substr(packed + 1);
      const std::string& readable = designation.readable;
      if (readable.starts_with('(')) {
        const std::size_t close = readable.find(')');
        designation.number = readable.substr(1, close - 1);
        designation.name = readable.substr(readable.find_first_not_of(' ', close + 1));
      } else {
        designation.name = readable;
      }
      designations_.push_back(designation);
    }
    ASSERT_FALSE(designations_.empty());
  }

  // Where a name search for `text` must stop: the first record that is called
  // so, by its packed form exactly or by its name or readable designation in
  // any case; a name or designation that is the packed form is compared as one.
  std::optional<std::size_t> FirstCalled(std::string_view text) const {
    for (const Designation& d : designations_) {
      const auto called = [&](const std::string& written) {
        return written == d.packed ? written == text : AsciiCaseInsensitiveEqual(written, text);
      };
      if (d.packed == text || called(d.name) || called(d.readable)) return d.index;
    }
    return std::nullopt;
  }

  // A number search finds the first line with the number, wherever it lies.
  std::optional<std::size_t> FoundByNumber(const Designation& d) const {
    for (const Designation& other : designations_) {
      if (other.number == d.number) return other.index;
    }
    return std::nullopt;
  }

  RecordList records_;
  std::vector<Designation> designations_;
};

// Every numbered object is found by its number and by its packed form (a0191
// searches the number it stands for), also in the MPC's subset files, which
// are sorted by packed form and so list unnumbered objects (K...) before the
// numbers that pack to L..., a... or ~....
TEST_P(RealCatalogueSearch, FindsEveryNumberedObjectByNumberAndPackedForm) {
  for (const Designation& d : designations_) {
    if (d.number.empty()) continue;
    for (const std::string* text : {&d.number, &d.packed}) {
      const std::optional<std::size_t> found =
          FindRecord(records_, *text, &AsciiCaseInsensitiveEqual);
      ASSERT_EQ(found, FoundByNumber(d)) << "number " << *text;
    }
    EXPECT_EQ(DecodeRecord(records_, static_cast<std::int64_t>(d.index)).number, d.number);
  }
}

// Every record is found by the name the window shows for it and by its readable
// designation, in either case, and by its packed form as it is written; in
// another case a packed form is another object's or none. Texts that search by
// number are the test above.
TEST_P(RealCatalogueSearch, FindsEveryObjectAsItIsWritten) {
  bool upper = false;
  for (const Designation& d : designations_) {
    const std::string packedInOtherCase = InCase(d.packed, upper = !upper);
    for (const std::string& typed :
         {InCase(d.name, upper = !upper), d.packed, packedInOtherCase,
          InCase(d.readable, upper = !upper)}) {
      if (SearchNumber(typed) > 0) continue;
      const std::optional<std::size_t> found =
          FindRecord(records_, typed, &AsciiCaseInsensitiveEqual);
      ASSERT_EQ(found, FirstCalled(typed)) << typed;
      if (AsciiCaseInsensitiveEqual(typed, d.name) && found == d.index) {
        EXPECT_EQ(DecodeRecord(records_, static_cast<std::int64_t>(d.index)).name, d.name);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Excerpts, RealCatalogueSearch,
    ::testing::Values("nebulosa.ts_MPCORB.dat", "skyfield_MPCORB.excerpt.DAT",
                      "NEA_2026-06_selected_lines.txt", "Distant_2019-05.txt",
                      "NEA_2019-07_cut.txt", "astrometrica_findorb_MPCORB.DAT",
                      "stellarium-web-engine_test-skydata_mpcorb.dat",
                      "mpcreader/HeaderAndBlankLines.txt",
                      "mpcreader/MissingUncertaintyParameter.txt",
                      "assembled/header2026_plus_nebulosa10_CRLF.DAT"),
    [](const auto& info) {
      std::string name = info.param;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// As astronomers write them: the MPC's readable designation, packed numbers,
// Find_Orb's temporary designations.
TEST(RealCatalogueSearchWritten, FindsObjectsAsAstronomersWriteThem) {
  struct Expected {
    const char* file;
    const char* text;
    const char* numberColumns;
  };
  for (const Expected& e : {Expected{"NEA_2019-07_cut.txt", "(433) Eros", "00433"},
                            Expected{"NEA_2026-06_selected_lines.txt", "K10H23Z", "K10H23Z"},
                            Expected{"Distant_2019-05.txt", "(5145) Pholus", "05145"},
                            Expected{"astrometrica_findorb_MPCORB.DAT", "ALD0012", "ALD0012"}}) {
    const std::filesystem::path file = kDataDir / e.file;
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no real catalogue excerpts";
    const RecordList records = testing::LoadWithAvailableMemory(file.string());
    const std::optional<std::size_t> found =
        FindRecord(records, e.text, &AsciiCaseInsensitiveEqual);
    ASSERT_TRUE(found.has_value()) << e.text;
    EXPECT_TRUE(records[*found].starts_with(e.numberColumns)) << e.text;
  }
}

// The 2026 excerpt as it loads, its two unnumbered lines (K...) before the
// numbers that pack to Z..., a... and ~...: packed numbers (Z9170, a0191) and
// tilde numbers (~17N1 = 886663) are found by number, written as numbers or
// packed.
TEST(RealCatalogueSearchNumbers, FindsPackedAndTildeNumbers) {
  const std::filesystem::path file = kDataDir / "NEA_2026-06_selected_lines.txt";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no real catalogue excerpts in " << kDataDir;
  const RecordList records = testing::LoadWithAvailableMemory(file.string());
  struct Expected {
    const char* number;
    const char* name;
  };
  for (const Expected& e : {Expected{"359170", "2009 CN5"}, Expected{"360191", "1988 TA"},
                            Expected{"886663", "2021 JW1"}, Expected{"895850", "2024 AN2"},
                            Expected{"a0191", "1988 TA"}, Expected{"Z9170", "2009 CN5"},
                            Expected{"~17N1", "2021 JW1"}}) {
    const std::optional<std::size_t> found =
        FindRecord(records, e.number, &AsciiCaseInsensitiveEqual);
    ASSERT_TRUE(found.has_value()) << e.number;
    const RecordView view = DecodeRecord(records, static_cast<std::int64_t>(*found));
    EXPECT_EQ(view.number, std::to_string(SearchNumber(e.number)));
    EXPECT_EQ(view.name, e.name);
  }
}

}  // namespace
}  // namespace mpcorb
