// Decoding checked against real catalogue lines and against values that other
// tools computed from them: the Julian dates of the epochs (an astronomy
// library) and the MPC's own readable designation of each record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "decoding/record_decoder.h"

namespace mpcorb {
namespace {

const std::filesystem::path kDataDir = MPCORB_SHARED_DATA_DIR;

std::vector<std::string> SplitOnTabs(const std::string& row) {
  std::vector<std::string> fields;
  std::stringstream stream(row);
  std::string field;
  while (std::getline(stream, field, '\t')) fields.push_back(field);
  return fields;
}

// The rows of a tab-separated table, its header row left out.
std::vector<std::vector<std::string>> ReadTable(const std::string& name) {
  std::ifstream in(kDataDir / name);
  std::vector<std::vector<std::string>> rows;
  std::string row;
  std::getline(in, row);
  while (std::getline(in, row)) rows.push_back(SplitOnTabs(row));
  return rows;
}

// Line `number` (1-based) of a data file, without its CR LF or LF.
class CatalogueFiles {
 public:
  const std::string& Line(const std::string& file, std::size_t number) {
    auto [entry, added] = lines_.try_emplace(file);
    if (added) {
      std::ifstream in(kDataDir / file, std::ios::binary);
      std::string line;
      while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        entry->second.push_back(line);
      }
    }
    static const std::string kNone;
    return number - 1 < entry->second.size() ? entry->second[number - 1] : kNone;
  }

 private:
  std::map<std::string, std::vector<std::string>> lines_;
};

class RealCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kDataDir / "expected_epochs.tsv")) {
      GTEST_SKIP() << "no real catalogue excerpts at " << kDataDir;
    }
  }
  CatalogueFiles files_;
};

TEST_F(RealCatalogue, EveryEpochGivesTheJulianDateAnAstronomyLibraryComputed) {
  const auto rows = ReadTable("expected_epochs.tsv");
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 4u);
    const std::string& line = files_.Line(row[0], std::stoul(row[1]));
    EXPECT_EQ(DecodeLine(line).oscDate, row[3]) << row[0] << " line " << row[1] << " epoch " << row[2];
  }
}

TEST_F(RealCatalogue, NumberAndNameAgreeWithTheMpcsReadableDesignation) {
  const auto rows = ReadTable("expected_designations.tsv");
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    ASSERT_EQ(row.size(), 4u);
    const std::string& designation = row[3];
    const RecordView view = DecodeLine(files_.Line(row[0], std::stoul(row[1])));
    const std::string where = row[0] + " line " + row[1] + " (" + designation + ")";
    // A numbered object is written "(number) name"; any other text is the designation.
    const auto close = designation.find(") ");
    if (designation.starts_with("(") && close != std::string::npos) {
      EXPECT_EQ(view.number, designation.substr(1, close - 1)) << where;
      EXPECT_EQ(view.name, designation.substr(close + 2)) << where;
    } else {
      EXPECT_EQ(view.number, "") << where;
      EXPECT_EQ(view.name, designation) << where;
    }
  }
}

}  // namespace
}  // namespace mpcorb
