// The room a gzip stream's output is given. Each member that runs out of room is
// decompressed again from its start, and what was out before it is moved to the
// larger room; so the rooms tried, replayed here for streams of several shapes,
// must add up to a few times the text, the bytes moved to no more than twice it;
// and no room may exceed what the rest of the input can produce.
#include "catalogue/gzip_room.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace mpcorb {
namespace {

struct Member {
  std::size_t in;
  std::size_t out;
};

struct StreamCase {
  const char* name;
  std::vector<Member> members;
};

void PrintTo(const StreamCase& testCase, std::ostream* out) { *out << testCase.name; }

constexpr std::size_t kMB = 1'000'000;

std::vector<Member> ManyMembers(std::size_t count, Member member) {
  return std::vector<Member>(count, member);
}

const StreamCase kStreams[] = {
    {"OneMember", {{50 * kMB, 150 * kMB}}},
    {"TwoHalves", {{26 * kMB, 75 * kMB}, {26 * kMB, 75 * kMB}}},
    {"LargeFirstHalfSmallLast", {{40 * kMB, 120 * kMB}, {10 * kMB, 30 * kMB}}},
    {"NoteCatalogueAndLastLine", {{2300, 3000}, {50 * kMB, 150 * kMB}, {22, 2}}},
    {"FarShrunkFirstMember", {{5000, 2 * kMB}, {320'000, kMB}}},
    {"EmptyLastMember", {{50 * kMB, 150 * kMB}, {20, 0}}},
    {"ManySmallMembers", ManyMembers(2000, {1000, 4000})},
    // The full catalogue in the many members of a file that bgzip wrote: 29,201 of 50 lines.
    {"ManyEqualMembers", ManyMembers(29201, {2600, 10150})},
};

// The room a stream of `members` is decompressed in, tried as the decompression
// tries it; adds to `work` the bytes written in all, a member written again in a
// larger room counted each time.
class Replay {
 public:
  explicit Replay(const std::vector<Member>& members) {
    for (const Member& member : members) inSize_ += member.in;
    trailerSize_ = members.back().out;
    capacity_ = FirstRoom(trailerSize_, inSize_);
  }

  // Decompresses the next member; false where the room stopped growing.
  bool Next(const Member& member) {
    bool again = false;
    while (capacity_ - out_ < member.out) {
      work_ += capacity_ - out_;
      const std::size_t room =
          RoomAfter({out_, in_, inSize_, capacity_, trailerSize_, again, laterRanOut_});
      EXPECT_LE(room, out_ + kMostDeflateRate * (inSize_ - in_)) << "beyond the format's limit";
      if (room <= capacity_) return false;
      capacity_ = room;
      moved_ += out_;
      again = true;
      laterRanOut_ = laterRanOut_ || in_ > 0;
    }
    work_ += member.out;
    out_ += member.out;
    in_ += member.in;
    return true;
  }

  std::uint64_t work() const noexcept { return work_; }
  std::uint64_t moved() const noexcept { return moved_; }
  std::size_t capacity() const noexcept { return capacity_; }

 private:
  std::size_t inSize_ = 0;
  std::size_t trailerSize_ = 0;
  std::size_t capacity_ = 0;
  std::size_t out_ = 0;
  std::size_t in_ = 0;
  std::uint64_t work_ = 0;
  std::uint64_t moved_ = 0;
  bool laterRanOut_ = false;
};

class GzipRoomTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(GzipRoomTest, WorkStaysAFewTimesTheText) {
  Replay replay(GetParam().members);
  std::size_t text = 0;
  for (const Member& member : GetParam().members) {
    ASSERT_TRUE(replay.Next(member)) << "the room stopped growing";
    text += member.out;
  }
  EXPECT_LE(replay.work(), 4 * text + (4 << 20)) << "bytes decompressed for " << text;
  EXPECT_LE(replay.moved(), 2 * text) << "bytes moved to larger rooms for " << text;
}

INSTANTIATE_TEST_SUITE_P(Streams, GzipRoomTest, ::testing::ValuesIn(kStreams),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GzipRoomTest, LastMemberAfterAFirstOneGetsTheRoomItsTrailerTells) {
  // Two files joined: the first member shrank to a thousandth, far more than the
  // second, whose rate would take gigabytes.
  Replay replay({{2000, 2 * kMB}, {320'000, kMB}});
  ASSERT_TRUE(replay.Next({2000, 2 * kMB}));
  ASSERT_TRUE(replay.Next({320'000, kMB}));
  EXPECT_LE(replay.capacity(), 3 * kMB + (1 << 20));
}

TEST(GzipRoomTest, NoValidStreamNeedsMoreThanTheFormatsLimit) {
  // A stream of 100 bytes runs out of 103,200: it is damaged, the room stops growing.
  EXPECT_EQ(FirstRoom(0xFFFFFFF0, 100), kMostDeflateRate * 100);
  EXPECT_LE(RoomAfter({0, 0, 100, kMostDeflateRate * 100, 0, true, false}),
            kMostDeflateRate * 100);
  EXPECT_LE(RoomAfter({500, 90, 100, 500 + kMostDeflateRate * 10, 0, false, true}),
            500 + kMostDeflateRate * 10);
}

TEST(GzipRoomTest, TrailerThatTellsNothingGivesTheRoomOfAText) {
  EXPECT_EQ(FirstRoom(0, 1000), 4000u);
  EXPECT_EQ(FirstRoom(2500, 1000), 2500u);
}

}  // namespace
}  // namespace mpcorb
