// Files far from a catalogue's shape: random bytes, one gigabyte-long line,
// ten million empty lines. The loader takes each whole, the probe answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "catalogue/catalogue_loader.h"
#include "catalogue/record_search.h"
#include "decoding/record_decoder.h"
#include "decoding/record_view.h"
#include "hostile_support.h"
#include "tests/support/catalogue_loading.h"
#include "text/text.h"

namespace mpcorb::hostile {
namespace {

bool AsciiNamesEqual(std::string_view a, std::string_view b) { return a == b; }

// Every line's texts are decoded and a number and a name are searched: none
// of it may fail on whatever the lines hold.
void DecodeAndSearchAll(const RecordList& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const RecordView view = DecodeRecord(records, static_cast<std::int64_t>(i));
    for (const auto text : kRecordTexts) {
      ASSERT_LE((view.*text).size(), kMaxTextLength);
    }
  }
  for (const std::string_view text : {"1", "433", "2007 TA", "-5"}) {
    const auto match = FindRecord(records, text, AsciiNamesEqual);
    if (match) {
      EXPECT_LT(*match, records.size()) << text;
    }
  }
}

// Random bytes with, now and then, a line break followed by "00001", so that
// the header drop keeps something for the decoding to work on.
std::string RandomBytes(std::uint32_t seed, std::size_t size) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(random));
  for (std::size_t at = 4096; at + 6 < size; at += 4096) bytes.replace(at, 6, "\n00001");
  return bytes;
}

TEST(RandomBytes, LoadWithoutFailureUpToTheFirstNul) {
  TempDir dir;
  for (const std::uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::string bytes = RandomBytes(seed, 1 << 20);
    const auto path = dir / ("random-" + std::to_string(seed));
    WriteFile(path, bytes);
    ASSERT_TRUE(IsRegularFile(path.string()));
    const RecordList records = testing::LoadWithAvailableMemory(path.string());
    // The first NUL ends the text, and random bytes hold one early on.
    const std::string_view text = std::string_view(bytes).substr(0, bytes.find('\0'));
    for (std::size_t i = 0; i < records.size(); ++i) {
      ASSERT_NE(text.find(records[i]), std::string_view::npos) << i;
      ASSERT_EQ(records[i].find_first_of(std::string_view("\r\n\0", 3)), std::string_view::npos);
    }
    if (!records.empty()) {
      EXPECT_TRUE(records[0].starts_with("00001"));
    }
    DecodeAndSearchAll(records);
  }
}

TEST(RandomBytes, WithoutNulLoadEveryLineFromTheFirstRecord) {
  TempDir dir;
  std::string bytes = RandomBytes(7, 1 << 20);
  for (char& c : bytes) {
    if (c == '\0') c = 'x';
  }
  const auto path = dir / "random-without-nul";
  WriteFile(path, bytes);
  const RecordList records = testing::LoadWithAvailableMemory(path.string());
  ASSERT_FALSE(records.empty());
  EXPECT_TRUE(records[0].starts_with("00001"));
  // The lines from the first record on, joined again with their breaks, are
  // the file from the break before that record.
  const std::size_t first = bytes.find("\n00001") + 1;
  std::size_t at = first;
  for (std::size_t i = 0; i < records.size(); ++i) {
    ASSERT_EQ(std::string_view(bytes).substr(at, records[i].size()), records[i]) << i;
    at += records[i].size();
    if (bytes.compare(at, 2, "\r\n") == 0) {
      at += 2;
    } else if (at < bytes.size()) {
      ASSERT_TRUE(bytes[at] == '\r' || bytes[at] == '\n') << i;
      ++at;
    }
  }
  EXPECT_EQ(at, bytes.size());
  DecodeAndSearchAll(records);

  const ChildResult probe = RunProbe({"find", path.string()});
  ASSERT_TRUE(probe.exited) << probe.Describe();
  EXPECT_EQ(probe.output, ProbeLines(records.size()));
}

constexpr std::uintmax_t kGiB = std::uintmax_t{1} << 30;

// The record of object 1 as one line of a gigabyte, no line break anywhere.
TEST(OneGigabyteLine, IsLoadedAsOneRecordAndDecoded) {
  TempDir dir;
  if (std::filesystem::space(dir.path()).available < 3 * kGiB) {
    GTEST_SKIP() << "needs 3 GiB free in " << dir.path() << " for a 1 GiB file";
  }
  const std::string head = RecordLine(1, "Examplia");
  const auto path = dir / "one-line.txt";
  WriteRepeated(path, head, "x", kGiB - head.size());
  ASSERT_EQ(std::filesystem::file_size(path), kGiB);

  {
    const RecordList records = testing::LoadWithAvailableMemory(path.string());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].size(), kGiB);
    const RecordView view = DecodeRecord(records, 0);
    EXPECT_EQ(view.number, "1");
    EXPECT_EQ(view.name, "Examplia");
    EXPECT_EQ(view.oscDate, "2453435.5");
    EXPECT_EQ(FindRecord(records, "1", AsciiNamesEqual), std::optional<std::size_t>(0));
  }

  const ChildResult probe = RunProbe({"find", path.string()});
  ASSERT_TRUE(probe.exited) << probe.Describe();
  EXPECT_EQ(probe.output, ProbeLines(1));
}

struct ManyLinesCase {
  const char* name;
  std::string_view lineBreak;
};

void PrintTo(const ManyLinesCase& c, std::ostream* out) { *out << c.name; }

class TenMillionEmptyLines : public ::testing::TestWithParam<ManyLinesCase> {};

constexpr std::size_t kTenMillion = 10'000'000;

// All the empty lines come after the first record, so that each one is kept.
TEST_P(TenMillionEmptyLines, AfterTheFirstRecordAreAllKept) {
  TempDir dir;
  const auto path = dir / "empty-lines";
  const std::string first = RecordLine(1, "Examplia");
  // The first break ends the record's line; the one at the very end of the
  // file adds no line.
  WriteRepeated(path, first, GetParam().lineBreak, kTenMillion + 1);

  const RecordList records = testing::LoadWithAvailableMemory(path.string());
  const std::size_t expected = kTenMillion + 1;
  ASSERT_EQ(records.size(), expected);
  EXPECT_EQ(records[0], first);
  EXPECT_TRUE(records[1].empty());
  EXPECT_TRUE(records[expected / 2].empty());
  EXPECT_TRUE(records[expected - 1].empty());
  EXPECT_EQ(DecodeRecord(records, static_cast<std::int64_t>(expected - 1)), RecordView{});
  // A number search passes over the blank number columns of every line.
  EXPECT_FALSE(FindRecord(records, "2", AsciiNamesEqual));

  const ChildResult probe = RunProbe({"find", path.string()});
  ASSERT_TRUE(probe.exited) << probe.Describe();
  EXPECT_EQ(probe.output, ProbeLines(expected));
}

// Ten million empty lines of header before the first record are dropped; the
// front of the list goes in one step, not one line at a time.
TEST_P(TenMillionEmptyLines, BeforeTheFirstRecordAreAllDropped) {
  TempDir dir;
  const auto path = dir / "empty-header";
  WriteRepeated(path, "", GetParam().lineBreak, kTenMillion);
  {
    std::ofstream append(path, std::ios::binary | std::ios::app);
    append << RecordLine(1, "Examplia");
  }
  const RecordList records = testing::LoadWithAvailableMemory(path.string());
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(DecodeRecord(records, 0).name, "Examplia");
}

INSTANTIATE_TEST_SUITE_P(LineBreaks, TenMillionEmptyLines,
                         ::testing::Values(ManyLinesCase{"Lf", "\n"},
                                           ManyLinesCase{"CrLf", "\r\n"},
                                           ManyLinesCase{"Cr", "\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mpcorb::hostile
