// Cutting a text into lines: the line-end rules, the NUL that ends the text, and
// the block-wise search for line ends checked against a byte-by-byte reading in
// every way this processor can run it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/break_scan.h"
#include "catalogue/catalogue_loader.h"
#include "catalogue/line_splitter.h"
#include "catalogue/memory_budget.h"
#include "loading_test_support.h"

namespace mpcorb {
namespace {

using namespace std::string_literals;
using Lines = std::vector<std::string>;

RecordList Split(std::string_view text) {
  auto buffer = std::make_unique_for_overwrite<char[]>(text.size());
  std::memcpy(buffer.get(), text.data(), text.size());
  MemoryBudget budget(AvailableMemory());
  return SplitLines(std::move(buffer), text.size(), budget);
}

struct SplitCase {
  const char* name;
  std::string text;
  Lines lines;
};

// Failures name the case, not its bytes.
void PrintTo(const SplitCase& testCase, std::ostream* out) { *out << testCase.name; }

const SplitCase kSplitCases[] = {
    {"Empty", "", {}},
    {"OneLineWithoutBreak", "abc", {"abc"}},
    {"OneLineWithLf", "abc\n", {"abc"}},
    {"OneLineWithCrLf", "abc\r\n", {"abc"}},
    {"OneLineWithCr", "abc\r", {"abc"}},
    {"LfLines", "a\nb\nc\n", {"a", "b", "c"}},
    {"CrLfLines", "a\r\nb\r\nc\r\n", {"a", "b", "c"}},
    {"CrLines", "a\rb\rc\r", {"a", "b", "c"}},
    {"LastLineWithoutBreak", "a\nb\nc", {"a", "b", "c"}},
    {"MixedBreaks", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
    {"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
    {"LfCrAtEnd", "a\n\r", {"a", ""}},
    {"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
    {"LfLf", "a\n\nb", {"a", "", "b"}},
    {"OnlyLf", "\n", {""}},
    {"OnlyCrLf", "\r\n", {""}},
    {"OnlyCr", "\r", {""}},
    {"TwoCrLf", "\r\n\r\n", {"", ""}},
    {"LeadingEmptyLine", "\nabc", {"", "abc"}},
    {"BlankLinesStay", "a\n   \n\nb\n", {"a", "   ", "", "b"}},
    {"TabsAndHighBytesStay", "a\tb\x8b\xff\x01\n", {"a\tb\x8b\xff\x01"}},
    {"NulEndsTheText", "a\nb\n\0c\nd\n"s, {"a", "b"}},
    {"NulInterruptsALine", "a\nbc\0de\nf\n"s, {"a", "bc"}},
    {"NulFirst", "\0abc\n"s, {}},
    {"NulAfterCr", "a\r\0\nb"s, {"a"}},
    {"NulAtTheVeryEnd", "a\nb\0"s, {"a", "b"}},
    {"SecondNulChangesNothing", "a\0b\0c"s, {"a"}},
};

class SplitLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, FollowsTheLineRules) {
  EXPECT_EQ(testing::LinesOf(Split(GetParam().text)), GetParam().lines);
}

// The same lines where the text straddles the 64-byte blocks of the search, the
// line end exactly at each place in a block.
TEST_P(SplitLinesTest, SameWhereverTheTextLiesInABlock) {
  for (std::size_t shift = 1; shift < 2 * kBreakBlockSize; ++shift) {
    const std::string prefix(shift, 'x');
    Lines expected = GetParam().lines;
    std::string text = prefix + "\n" + GetParam().text;
    expected.insert(expected.begin(), prefix);
    ASSERT_EQ(testing::LinesOf(Split(text)), expected) << "shift " << shift;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, SplitLinesTest, ::testing::ValuesIn(kSplitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The ways of searching a block, each against the plain definition.

std::vector<BreakScan> SupportedScans() {
  std::vector<BreakScan> scans;
  for (const BreakScan scan : {BreakScan::kPortable, BreakScan::kSse2, BreakScan::kAvx2}) {
    if (Supports(scan)) scans.push_back(scan);
  }
  return scans;
}

std::string ScanName(BreakScan scan) {
  switch (scan) {
    case BreakScan::kPortable:
      return "Portable";
    case BreakScan::kSse2:
      return "Sse2";
    case BreakScan::kAvx2:
      return "Avx2";
  }
  return "Unknown";
}

std::uint64_t MaskOf(BreakScan scan, const char* block) {
  switch (scan) {
#if defined(MPCORB_HAVE_SSE2)
    case BreakScan::kSse2:
      return BreakMaskSse2(block);
#endif
#if defined(MPCORB_HAVE_AVX2)
    case BreakScan::kAvx2:
      return BreakMaskAvx2(block);
#endif
    default:
      return BreakMaskPortable(block);
  }
}

}  // namespace

void PrintTo(BreakScan scan, std::ostream* out) { *out << ScanName(scan); }

namespace {

class BreakScanTest : public ::testing::TestWithParam<BreakScan> {};

// Every byte value at every place of a block, among bytes that are no line end.
TEST_P(BreakScanTest, FindsExactlyCrLfAndNulAtEveryPlace) {
  alignas(64) char block[2 * kBreakBlockSize];
  for (std::size_t offset : {std::size_t{0}, std::size_t{1}, std::size_t{17}}) {
    for (std::size_t place = 0; place < kBreakBlockSize; ++place) {
      for (int value = 0; value < 256; ++value) {
        std::memset(block, 'x', sizeof block);
        block[offset + place] = static_cast<char>(value);
        const bool isBreak = value == '\r' || value == '\n' || value == 0;
        const std::uint64_t expected = isBreak ? std::uint64_t{1} << place : 0;
        ASSERT_EQ(MaskOf(GetParam(), block + offset), expected)
            << "byte " << value << " at " << place << ", offset " << offset;
      }
    }
  }
}

TEST_P(BreakScanTest, FindsEveryBreakInABlockFullOfThem) {
  std::mt19937_64 random(7);
  const char alphabet[] = {'\r', '\n', '\0', 'a', '\t', '\x0c', '\x0e', '\x8d', '\x8a', '\x80'};
  char block[kBreakBlockSize];
  for (int round = 0; round < 20000; ++round) {
    std::uint64_t expected = 0;
    for (std::size_t at = 0; at < kBreakBlockSize; ++at) {
      block[at] = alphabet[random() % sizeof alphabet];
      if (block[at] == '\r' || block[at] == '\n' || block[at] == '\0') {
        expected |= std::uint64_t{1} << at;
      }
    }
    ASSERT_EQ(MaskOf(GetParam(), block), expected) << "round " << round;
  }
}

// A random text of line ends, NULs and other bytes, long enough for the list of
// line starts to be sized from its first part.
std::string RandomText(std::mt19937_64& random, std::size_t size, bool withNul) {
  std::string text(size, 'a');
  for (char& byte : text) {
    const auto roll = random() % 1000;
    if (roll < 8) {
      byte = '\n';
    } else if (roll < 12) {
      byte = '\r';
    } else if (roll < 13) {
      byte = '\t';
    } else if (roll < 14) {
      byte = static_cast<char>(0x8D);
    }
  }
  if (withNul && size > 0) text[random() % size] = '\0';
  return text;
}

// The text given piece by piece, copied into the buffer as it is split, in the way
// under test.
Lines SplitInPieces(BreakScan scan, std::string_view text, std::mt19937_64& random) {
  auto buffer = std::make_unique_for_overwrite<char[]>(text.size());
  MemoryBudget budget(AvailableMemory());
  LineSplitter splitter(text.size(), budget, scan);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t piece = std::min<std::size_t>(1 + random() % 70000, text.size() - at);
    if (!splitter.ScanAndCopy(text.data() + at, buffer.get() + at, piece)) break;
    at += piece;
  }
  return testing::LinesOf(std::move(splitter).Finish(std::move(buffer)));
}

TEST_P(BreakScanTest, SplitsRandomTextsLikeTheByteByByteReading) {
  std::mt19937_64 random(11);
  const std::size_t sizes[] = {0, 1, 63, 64, 65, 1000, 4096, 100000, (1 << 20) + 333, 3 << 20};
  for (const std::size_t size : sizes) {
    for (const bool withNul : {false, true}) {
      const std::string text = RandomText(random, size, withNul);
      const Lines expected = testing::ExpectedLines(text);

      auto buffer = std::make_unique_for_overwrite<char[]>(text.size());
      std::memcpy(buffer.get(), text.data(), text.size());
      MemoryBudget budget(AvailableMemory());
      LineSplitter whole(text.size(), budget, GetParam());
      whole.Scan(buffer.get(), text.size());
      ASSERT_EQ(testing::LinesOf(std::move(whole).Finish(std::move(buffer))), expected)
          << "whole, size " << size << (withNul ? " with NUL" : "");

      ASSERT_EQ(SplitInPieces(GetParam(), text, random), expected)
          << "in pieces, size " << size << (withNul ? " with NUL" : "");
    }
  }
}

// A CR at the end of one piece and the LF at the start of the next are one break.
TEST_P(BreakScanTest, CrLfAcrossPiecesIsOneBreak) {
  const std::string text = "ab\r\ncd\r\n";
  for (std::size_t cut = 0; cut <= text.size(); ++cut) {
    auto buffer = std::make_unique_for_overwrite<char[]>(text.size());
    MemoryBudget budget(AvailableMemory());
    LineSplitter splitter(text.size(), budget, GetParam());
    splitter.ScanAndCopy(text.data(), buffer.get(), cut);
    splitter.ScanAndCopy(text.data() + cut, buffer.get() + cut, text.size() - cut);
    EXPECT_EQ(testing::LinesOf(std::move(splitter).Finish(std::move(buffer))), (Lines{"ab", "cd"}))
        << "cut at " << cut;
  }
}

TEST_P(BreakScanTest, NothingAfterTheNulIsLookedAt) {
  const std::string first = "ab\ncd\0ef"s;
  auto buffer = std::make_unique_for_overwrite<char[]>(first.size() + 3);
  MemoryBudget budget(AvailableMemory());
  LineSplitter splitter(first.size() + 3, budget, GetParam());
  EXPECT_FALSE(splitter.ScanAndCopy(first.data(), buffer.get(), first.size()));
  EXPECT_FALSE(splitter.ScanAndCopy("\ngh", buffer.get() + first.size(), 3));
  EXPECT_EQ(testing::LinesOf(std::move(splitter).Finish(std::move(buffer))), (Lines{"ab", "cd"}));
}

INSTANTIATE_TEST_SUITE_P(Scans, BreakScanTest, ::testing::ValuesIn(SupportedScans()),
                         [](const auto& info) { return ScanName(info.param); });

}  // namespace
}  // namespace mpcorb
