// Memory: the loader asks how much it may take before it takes a buffer for a
// whole file, a decompressed stream or the line starts, so that a file larger
// than memory, a file of short lines whose line starts would not fit, or a
// small gzip file that decompresses to far more, fails with "Out of memory"
// instead of pushing the machine into the out-of-memory killer.
#include "catalogue/memory_budget.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <new>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>

#include "catalogue/catalogue_loader.h"
#include "loading_test_support.h"
#include "tests/support/catalogue_loading.h"
#include "tests/support/test_system.h"

namespace mpcorb {
namespace {

using testing::TempFolder;

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

using testing::LimitAddressSpace;

// A gzip stream of one member: `block` repeated `times` times.
std::string GzipRepeated(const std::string& block, int times) {
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  std::string out;
  char buffer[1 << 16];
  for (int round = 0; round <= times; ++round) {
    const bool last = round == times;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
    stream.avail_in = last ? 0 : static_cast<uInt>(block.size());
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof buffer;
      deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      out.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  return out;
}

// One megabyte of catalogue-like lines.
std::string Megabyte() {
  std::string block;
  while (block.size() + 32 <= kMiB) block += "00001    3.34  0.15 K2555 text\n";
  block.resize(kMiB, '\n');
  return block;
}

// Exit codes of the children below.
enum Outcome { kOutOfMemory = 0, kLoaded = 1, kOtherFailure = 2, kNoLimit = 3 };

int LoadUnderLimit(const std::string& path, std::uint64_t extra) {
  if (!LimitAddressSpace(extra)) return kNoLimit;
  try {
    testing::LoadWithAvailableMemory(path);
    return kLoaded;
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (...) {
    return kOtherFailure;
  }
}

class MemoryLimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing::UnderSanitizer()) GTEST_SKIP() << "sanitizers reserve more than the limit";
    if (const char* why = testing::NoResourceLimits()) GTEST_SKIP() << why;
  }
};

TEST_F(MemoryLimitTest, AvailableMemoryStaysUnderTheAddressSpaceLimit) {
  const int outcome = testing::RunInChild([] {
    if (!LimitAddressSpace(64 * kMiB)) return 3;
    const std::uint64_t available = AvailableMemory();
    if (available > 64 * kMiB) return 1;
    try {
      MemoryBudget(AvailableMemory()).Take(128 * kMiB);
    } catch (const std::bad_alloc&) {
      return 0;
    }
    return 2;
  });
  EXPECT_EQ(outcome, 0) << "1: more than the limit leaves; 2: the budget did not refuse";
}

TEST_F(MemoryLimitTest, AvailableMemoryStaysUnderTheDataLimit) {
  const int outcome = testing::RunInChild([] {
    if (!testing::LimitDataSize(256 * kMiB)) return 3;
    return AvailableMemory() <= 256 * kMiB ? 0 : 1;
  });
  EXPECT_EQ(outcome, 0);
}

TEST_F(MemoryLimitTest, ManyMembersDecompressingBeyondTheLimitAreOutOfMemory) {
  // Two kilobytes that decompress to a megabyte, 1024 times over: a gigabyte.
  const std::string member = GzipRepeated(Megabyte(), 1);
  std::string bomb;
  for (int copy = 0; copy < 1024; ++copy) bomb += member;
  const TempFolder folder;
  const std::string path = folder / "bomb.dat.gz";
  testing::WriteFile(path, bomb);
  EXPECT_EQ(testing::RunInChild([&] { return LoadUnderLimit(path, 256 * kMiB); }), kOutOfMemory);
}

TEST_F(MemoryLimitTest, OneMemberDecompressingBeyondTheLimitIsOutOfMemory) {
  // Its trailer tells the truth: 512 MiB, more than the limit leaves.
  const TempFolder folder;
  const std::string path = folder / "bomb.dat.gz";
  testing::WriteFile(path, GzipRepeated(Megabyte(), 512));
  EXPECT_EQ(testing::RunInChild([&] { return LoadUnderLimit(path, 256 * kMiB); }), kOutOfMemory);
}

TEST_F(MemoryLimitTest, PlainFileBeyondTheLimitIsOutOfMemory) {
  const TempFolder folder;
  const std::string path = folder / "large.dat";
  testing::WriteFile(path, "00001 a\n");
  std::filesystem::resize_file(path, 512 * kMiB);  // sparse
  EXPECT_EQ(testing::RunInChild([&] { return LoadUnderLimit(path, 256 * kMiB); }), kOutOfMemory);
}

TEST(MemoryBudgetTest, FileLargerThanAvailableMemoryIsOutOfMemory) {
  const std::uint64_t available = AvailableMemory();
  if (available > (std::uint64_t{1} << 50)) GTEST_SKIP() << "available memory is not known here";
  const TempFolder folder;
  const std::string path = folder / "huge.dat";
  testing::WriteFile(path, "00001 a\n");
  // Sparse: it takes no disk space, but reading it would take more than memory.
  std::error_code failure;
  std::filesystem::resize_file(path, available + 1024 * kMiB, failure);
  if (failure) {
    GTEST_SKIP() << "cannot make a sparse file of " << available / kMiB << " MiB";
  }
  EXPECT_THROW(testing::LoadWithAvailableMemory(path), std::bad_alloc);
}

// ---------------------------------------------------------------------------
// The line starts: 8 bytes a line, up to 8 times the text where the lines are
// short. They are taken from the same budget as the text, their reservation and
// every growth checked before the memory is taken. The available figure is set
// by the test, so nothing near it is ever allocated.

struct IndexCase {
  const char* name;
  bool gzip;
  std::size_t lineFeeds;  // after the line "00001"
  std::uint64_t available;
  bool loads;
};

void PrintTo(const IndexCase& testCase, std::ostream* out) { *out << testCase.name; }

const IndexCase kIndexCases[] = {
    // Text 1 MiB: the splitter reserves from its first megabyte of lines.
    {"PlainReservedStartsBeyondTheBudget", false, kMiB, 4 * kMiB, false},
    {"PlainReservedStartsWithinTheBudget", false, kMiB, 32 * kMiB, true},
    // Text 256 KiB: too short for a reservation, the list only grows.
    {"PlainGrownStartsBeyondTheBudget", false, kMiB / 4, kMiB, false},
    {"PlainGrownStartsWithinTheBudget", false, kMiB / 4, 8 * kMiB, true},
    // Four megabytes of line feeds from a few kilobytes: the text fits, its lines do not.
    {"GzipStartsBeyondTheBudget", true, 4 * kMiB, 8 * kMiB, false},
    {"GzipStartsWithinTheBudget", true, 4 * kMiB, 96 * kMiB, true},
};

class LineStartsBudgetTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(LineStartsBudgetTest, CountAgainstTheBudgetOfTheText) {
  const IndexCase& testCase = GetParam();
  const std::string text = "00001\n" + std::string(testCase.lineFeeds, '\n');
  const TempFolder folder;
  const std::string path = folder / "short-lines.dat";
  testing::WriteFile(path, testCase.gzip ? GzipRepeated(text, 1) : text);
  if (testCase.loads) {
    EXPECT_EQ(testing::LoadWithin(path, testCase.available).size(), testCase.lineFeeds + 1);
  } else {
    EXPECT_THROW(testing::LoadWithin(path, testCase.available), std::bad_alloc);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, LineStartsBudgetTest, ::testing::ValuesIn(kIndexCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryBudgetTest, CompressedBytesCountWhileTheyAreDecompressed) {
  // A megabyte of text from about 1 KiB; both are held at once while it decompresses.
  const std::string compressed = GzipRepeated(Megabyte(), 1);
  const TempFolder folder;
  const std::string path = folder / "MPCORB.DAT.gz";
  testing::WriteFile(path, compressed);
  EXPECT_THROW(testing::LoadWithin(path, kMiB + compressed.size() / 2), std::bad_alloc);
  // Its 33826 lines take some 800 KB of line starts at most while the list grows.
  EXPECT_EQ(testing::LoadWithin(path, kMiB + compressed.size() + 2 * kMiB).size(), 33826u);
}

// A first member that shrank far more than the rest says little of the rest: the
// room its rate projects for the rest is more than the budget holds. Only the
// room the text took may stay counted while its many short lines are split.
TEST(MemoryBudgetTest, TwoMembersLoadWithinTheBudgetOfOne) {
  std::string alike;
  while (alike.size() < 2 * kMiB) alike += "00001\n";
  std::mt19937 random(20);
  std::string varied;
  while (varied.size() < kMiB) varied += "00002 " + std::to_string(random()) + " text\n";
  const TempFolder folder;
  const std::string one = folder / "one.gz";
  const std::string two = folder / "two.gz";
  testing::WriteFile(one, GzipRepeated(alike + varied, 1));
  testing::WriteFile(two, GzipRepeated(alike, 1) + GzipRepeated(varied, 1));
  const std::uint64_t budget = 4 * (alike.size() + varied.size());
  const std::size_t lines = testing::LoadWithin(one, budget).size();
  ASSERT_GT(lines, 0u);
  EXPECT_EQ(testing::LoadWithin(two, budget).size(), lines);
}

// ---------------------------------------------------------------------------
// Control groups: the limit of this process's own group and those above it,
// read from a tree of files laid out as /proc and /sys lay them out.

constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();

class CgroupTest : public ::testing::Test {
 protected:
  void Write(const std::filesystem::path& relative, const std::string& text) const {
    const std::filesystem::path path = folder_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    testing::WriteFile(path.string(), text);
  }
  // The cgroup file of /proc/self and a mountinfo with the given cgroup mounts.
  void Process(const std::string& cgroup, const std::string& mounts) const {
    Write("proc/self/cgroup", cgroup);
    Write("proc/self/mountinfo",
          "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n" + mounts);
  }
  std::uint64_t Left() const {
    return CgroupMemoryLeft(folder_.path() / "proc/self", folder_.path());
  }

  const TempFolder folder_;
};

constexpr const char* kV2Mount = "30 22 0:26 / /sys/fs/cgroup rw shared:4 - cgroup2 cgroup2 rw\n";
constexpr const char* kV1Mount =
    "36 32 0:33 / /sys/fs/cgroup/memory rw,relatime shared:9 - cgroup cgroup rw,memory\n";

TEST_F(CgroupTest, V2LimitLessUsageOfTheOwnGroup) {
  Process("0::/user.slice/viewer.scope\n", kV2Mount);
  Write("sys/fs/cgroup/user.slice/viewer.scope/memory.max", "1073741824\n");
  Write("sys/fs/cgroup/user.slice/viewer.scope/memory.current", "73741824\n");
  Write("sys/fs/cgroup/user.slice/memory.max", "max\n");
  Write("sys/fs/cgroup/user.slice/memory.current", "900000000\n");
  EXPECT_EQ(Left(), 1000000000u);
}

TEST_F(CgroupTest, V2GroupAboveWithLessLeftDecides) {
  Process("0::/user.slice/viewer.scope\n", kV2Mount);
  Write("sys/fs/cgroup/user.slice/viewer.scope/memory.max", "max\n");
  Write("sys/fs/cgroup/user.slice/viewer.scope/memory.current", "1000\n");
  Write("sys/fs/cgroup/user.slice/memory.max", "500000000\n");
  Write("sys/fs/cgroup/user.slice/memory.current", "100000000\n");
  EXPECT_EQ(Left(), 400000000u);
}

TEST_F(CgroupTest, V2UnlimitedChangesNothing) {
  Process("0::/viewer.scope\n", kV2Mount);
  Write("sys/fs/cgroup/viewer.scope/memory.max", "max\n");
  Write("sys/fs/cgroup/viewer.scope/memory.current", "1000\n");
  EXPECT_EQ(Left(), kUnlimited);
}

TEST_F(CgroupTest, V1MemoryControllerLimitLessUsage) {
  Process("5:devices:/\n4:memory:/jobs/viewer\n0::/\n",
          std::string(kV1Mount) +
              "33 32 0:30 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n");
  Write("sys/fs/cgroup/memory/jobs/viewer/memory.limit_in_bytes", "2147483648\n");
  Write("sys/fs/cgroup/memory/jobs/viewer/memory.usage_in_bytes", "147483648\n");
  Write("sys/fs/cgroup/memory/jobs/memory.limit_in_bytes", "9223372036854771712\n");
  Write("sys/fs/cgroup/memory/jobs/memory.usage_in_bytes", "147483648\n");
  EXPECT_EQ(Left(), 2000000000u);
}

TEST_F(CgroupTest, V1GroupMountedAsItsOwnRootInAContainer) {
  Process("4:memory:/docker/c0ffee\n",
          "36 32 0:33 /docker/c0ffee /sys/fs/cgroup/memory ro - cgroup cgroup rw,memory\n");
  Write("sys/fs/cgroup/memory/memory.limit_in_bytes", "536870912\n");
  Write("sys/fs/cgroup/memory/memory.usage_in_bytes", "36870912\n");
  EXPECT_EQ(Left(), 500000000u);
}

// A catalogue just read is in the page cache and counted in the group's usage;
// its inactive part is reclaimed before memory is refused, so it is left to take.
TEST_F(CgroupTest, InactivePageCacheCountsAsLeft) {
  Process("0::/viewer.scope\n", kV2Mount);
  Write("sys/fs/cgroup/viewer.scope/memory.max", "1000000000\n");
  Write("sys/fs/cgroup/viewer.scope/memory.current", "900000000\n");
  Write("sys/fs/cgroup/viewer.scope/memory.stat",
        "anon 100000000\nfile 800000000\nactive_file 100000000\ninactive_file 700000000\n");
  EXPECT_EQ(Left(), 800000000u);
  Process("4:memory:/viewer\n", kV1Mount);
  Write("sys/fs/cgroup/memory/viewer/memory.limit_in_bytes", "1000000000\n");
  Write("sys/fs/cgroup/memory/viewer/memory.usage_in_bytes", "900000000\n");
  Write("sys/fs/cgroup/memory/viewer/memory.stat",
        "cache 800000000\ninactive_file 1\ntotal_inactive_file 700000000\n");
  EXPECT_EQ(Left(), 800000000u);
}

TEST_F(CgroupTest, UsageAboveTheLimitLeavesNothing) {
  Process("0::/viewer.scope\n", kV2Mount);
  Write("sys/fs/cgroup/viewer.scope/memory.max", "1000000\n");
  Write("sys/fs/cgroup/viewer.scope/memory.current", "2000000\n");
  EXPECT_EQ(Left(), 0u);
}

TEST_F(CgroupTest, UnreadableGroupsChangeNothing) {
  EXPECT_EQ(Left(), kUnlimited);  // no /proc/self at all
  Process("0::/viewer.scope\n4:memory:/viewer\n", std::string(kV2Mount) + kV1Mount);
  EXPECT_EQ(Left(), kUnlimited);  // mounted, but no files in the groups
  Write("sys/fs/cgroup/viewer.scope/memory.max", "1000000\n");
  EXPECT_EQ(Left(), kUnlimited);  // a limit without its usage
  Process("0::/viewer.scope\n", "");
  Write("sys/fs/cgroup/viewer.scope/memory.current", "1000\n");
  EXPECT_EQ(Left(), kUnlimited);  // files, but no cgroup mounted
}

TEST(MemoryBudgetTest, AvailableMemoryIsWithinTheCgroupLimit) {
  EXPECT_LE(AvailableMemory(), CgroupMemoryLeft());
}

TEST(MemoryBudgetTest, SystemMemoryIsKnown) {
  if (!std::filesystem::exists("/proc/meminfo")) GTEST_SKIP() << "no /proc/meminfo";
  const std::uint64_t available = AvailableMemory();
  EXPECT_GT(available, 0u);
  EXPECT_LT(available, std::uint64_t{1} << 50);
}

}  // namespace
}  // namespace mpcorb
