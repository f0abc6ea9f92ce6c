// The list of lines a catalogue is held in: the line starts it is given, and
// what it still holds once its lines are dropped.
#include "decoding/record_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "tests/support/heap_in_use.h"

namespace mpcorb {
namespace {

using Starts = std::vector<std::uint64_t>;

RecordList ListOf(std::string_view text, std::size_t textSize, Starts starts) {
  auto buffer = std::make_unique<char[]>(text.size());
  std::memcpy(buffer.get(), text.data(), text.size());
  return RecordList(std::move(buffer), textSize, std::move(starts));
}

TEST(RecordList, TakesLineStartsThatAscendWithinTheText) {
  const RecordList records = ListOf("ab\ncd\n", 6, {0, 3, 6});
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], "ab");
  EXPECT_EQ(records[1], "cd");
  EXPECT_EQ(ListOf("", 0, {0}).size(), 0u);
}

TEST(RecordList, RefusesLineStartsThatWouldReadOutsideTheText) {
  const struct {
    const char* name;
    std::size_t textSize;
    Starts starts;
  } kCases[] = {
      {"a start after the next", 6, {0, 4, 3, 6}},
      {"the end before the last start", 6, {0, 3, 2}},
      {"the end beyond the text", 6, {0, 3, 7}},
      {"a start beyond the text", 6, {0, 9, 9}},
  };
  for (const auto& testCase : kCases) {
    EXPECT_THROW(ListOf("ab\ncd\n", testCase.textSize, testCase.starts), std::invalid_argument)
        << testCase.name;
  }
}

// Some 3 MB of text and 800 KB of line starts: what the list holds shows in the heap.
TEST(RecordList, DroppingEveryLineReleasesTheText) {
  if (!testing::HeapInUse()) GTEST_SKIP() << "the allocator's figures are not known here";
  constexpr std::size_t kLines = 100'000;
  const std::vector<std::string_view> lines(kLines, "00001 a line of the catalogue");
  const std::size_t before = *testing::HeapInUse();
  RecordList records = RecordList::FromLines(lines);
  const std::size_t held = *testing::HeapInUse() - before;
  ASSERT_GT(held, 30 * kLines);
  records.DropFront(kLines - 1);
  EXPECT_EQ(records.size(), 1u);
  EXPECT_GT(*testing::HeapInUse(), before + held / 2) << "released while a line is left";
  records.DropFront(2);
  EXPECT_TRUE(records.empty());
  EXPECT_LT(*testing::HeapInUse(), before + held / 100) << "bytes still held";
}

}  // namespace
}  // namespace mpcorb
