// Bytes from 128 to 255 in a catalogue, and paths that are awkward to pass
// around: each byte stays one character, each path names its file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "decoding/record_decoder.h"
#include "decoding/record_view.h"
#include "hostile_support.h"
#include "tests/support/catalogue_loading.h"

namespace mpcorb::hostile {
namespace {

// Up to twenty bytes from `first` on, the width of the name columns, and none past 255.
std::string HighBytes(int first) {
  std::string bytes;
  for (int code = first; code < first + 20 && code <= 255; ++code) {
    bytes += static_cast<char>(code);
  }
  return bytes;
}

TEST(HighBytes, InNamesAreShownOneCharacterAByte) {
  // Seven records whose names run through every byte from 128 to 255 (the
  // last one ends where the bytes do, at 255, and the line there).
  std::string file;
  std::vector<std::string> names;
  for (int first = 128; first <= 255; first += 20) {
    names.push_back(HighBytes(first));
    file += RecordLine(static_cast<int>(names.size()), names.back()) + "\r\n";
  }
  TempDir dir;
  const auto path = dir / "high-bytes.txt";
  WriteFile(path, file);

  const RecordList records = testing::LoadWithAvailableMemory(path.string());
  ASSERT_EQ(records.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const RecordView view = DecodeRecord(records, static_cast<std::int64_t>(i));
    EXPECT_EQ(view.number, std::to_string(i + 1));
    // Bytes above 127 are no blanks to trim and no code to convert.
    EXPECT_EQ(view.name, names[i]) << i;
    EXPECT_EQ(view.name.size(), names[i].size()) << i;
  }
}

TEST(HighBytes, InEveryColumnStayAsTheyAre) {
  // Bytes above 127 fill the whole line; the trim removes only codes 32 and below.
  std::string line = "00001  ";
  for (int code = 128; line.size() < 202; code = code == 255 ? 128 : code + 1) {
    line += static_cast<char>(code);
  }
  TempDir dir;
  const auto path = dir / "high-line.txt";
  WriteFile(path, line + "\n");
  const RecordList records = testing::LoadWithAvailableMemory(path.string());
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0], line);
  const RecordView view = DecodeRecord(records, 0);
  EXPECT_EQ(view.name, line.substr(174, 20));
  EXPECT_EQ(view.h, line.substr(8, 5));
  EXPECT_EQ(view.smAxis, line.substr(92, 11));
  EXPECT_EQ(view.oscDate, "");
}

// A designation whose name columns hold no known form of one is named by its
// number columns; high bytes never pass for letters.
TEST(HighBytes, InTheNameOfADesignationAreNoDesignation) {
  std::string line = RecordLine(1, HighBytes(200));
  line.replace(0, 7, "K07T00A");
  const RecordView view = DecodeLine(line);
  EXPECT_EQ(view.number, "");
  EXPECT_EQ(view.name, "K07T00A");
}

struct PathCase {
  const char* name;
  // The path's part below the temporary folder, given that folder's path length.
  std::function<std::string(std::size_t base)> relative;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

// Sub-folders of ten characters and then a file name that bring the whole
// path to exactly `length` characters.
std::string RelativePathOfLength(std::size_t base, std::size_t length) {
  std::string relative;
  while (base + 1 + relative.size() + 11 + 10 < length) relative += "folder-10/";
  relative.resize(length - base - 1, 'n');
  return relative;
}

const PathCase kPaths[] = {
    {"Blanks", [](std::size_t) { return std::string("my catalogues/MPCORB  2026 .DAT"); }},
    {"Newline", [](std::size_t) { return std::string("MPCORB\n2026.DAT"); }},
    {"NewlineFolder", [](std::size_t) { return std::string("a\nb/\r\n.DAT"); }},
    {"Tab", [](std::size_t) { return std::string("MPCORB\t.DAT"); }},
    {"Latin1Byte", [](std::size_t) { return std::string("Cat\xE9logue.DAT"); }},
    {"Utf8", [](std::size_t) { return std::string("Catálogo ☄.DAT"); }},
    {"Percent", [](std::size_t) { return std::string("%s%n%d.DAT"); }},
    {"Length255", [](std::size_t base) { return RelativePathOfLength(base, 255); }},
    {"NameOf255", [](std::size_t) { return std::string(255, 'n'); }},
    {"Length1000", [](std::size_t base) { return RelativePathOfLength(base, 1000); }},
};

class AwkwardPath : public ::testing::TestWithParam<PathCase> {};

// The path of the case below `dir`; throws Unsupported where no file can have it.
std::filesystem::path CasePath(const TempDir& dir, const PathCase& c) {
  return dir.path() / testing::PathOfUtf8(c.relative(testing::Utf8Of(dir.path()).size()));
}

TEST_P(AwkwardPath, NamesItsFileForTheLoaderAndTheProbe) {
  TempDir dir;
  std::filesystem::path path;
  MPCORB_SKIP_IF_UNSUPPORTED(path = CasePath(dir, GetParam());
                             testing::CheckFileNameAllowed(path));
  std::filesystem::create_directories(path.parent_path());
  WriteFile(path, "header\n" + RecordLine(1, "Examplia") + "\n" + RecordLine(2, "Secunda"));
  if (std::string_view(GetParam().name).starts_with("Length")) {
    ASSERT_EQ(testing::Utf8Of(path).size(), std::stoul(GetParam().name + 6));
  }

  ASSERT_TRUE(IsRegularFile(path));
  const RecordList records = testing::LoadWithAvailableMemory(path);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(DecodeRecord(records, 1).name, "Secunda");

  const ChildResult probe = RunProbe({"find", testing::Utf8Of(path)});
  ASSERT_TRUE(probe.exited) << probe.Describe();
  EXPECT_EQ(probe.output, ProbeLines(2));
}

// The same path once the file is gone: the message names the path as given.
TEST_P(AwkwardPath, IsNamedInTheMessageWhenItCannotBeOpened) {
  TempDir dir;
  std::filesystem::path path;
  MPCORB_SKIP_IF_UNSUPPORTED(path = CasePath(dir, GetParam()));
  EXPECT_FALSE(IsRegularFile(path));
  try {
    testing::LoadWithAvailableMemory(path);
    ADD_FAILURE() << "a missing file loaded";
  } catch (const LoadError& failure) {
    EXPECT_EQ(std::string(failure.what()), "Cannot open file " + testing::Utf8Of(path));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, AwkwardPath, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mpcorb::hostile
