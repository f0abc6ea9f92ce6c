// Memory: the loader asks how much it may take before it takes a buffer for a
// whole file or a decompressed stream, so that a file larger than memory, or a
// small gzip file that decompresses to far more, fails with "Out of memory"
// instead of pushing the machine into the out-of-memory killer.
#include "catalogue/memory_budget.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include "catalogue/catalogue_loader.h"
#include "loading_test_support.h"

namespace mpcorb {
namespace {

using testing::TempFolder;

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// The address space this process holds now, in bytes.
std::uint64_t AddressSpaceInUse() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  unsigned long long pages = 0;
  const int read = std::fscanf(statm, "%llu", &pages);
  std::fclose(statm);
  return read == 1 ? pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

// Limits this process's address space to what it holds plus `extra` bytes.
bool LimitAddressSpace(std::uint64_t extra) {
  const rlimit limit{AddressSpaceInUse() + extra, AddressSpaceInUse() + extra};
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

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
    LoadCatalogue(path);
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
  }
};

TEST_F(MemoryLimitTest, AvailableMemoryStaysUnderTheAddressSpaceLimit) {
  const int outcome = testing::RunInChild([] {
    if (!LimitAddressSpace(64 * kMiB)) return 3;
    const std::uint64_t available = AvailableMemory();
    if (available > 64 * kMiB) return 1;
    try {
      RequireMemory(128 * kMiB);
    } catch (const std::bad_alloc&) {
      return 0;
    }
    return 2;
  });
  EXPECT_EQ(outcome, 0) << "1: more than the limit leaves; 2: RequireMemory did not refuse";
}

TEST_F(MemoryLimitTest, AvailableMemoryStaysUnderTheDataLimit) {
  const int outcome = testing::RunInChild([] {
    rlimit limit{};
    ::getrlimit(RLIMIT_DATA, &limit);
    limit.rlim_cur = 256 * kMiB;
    if (::setrlimit(RLIMIT_DATA, &limit) != 0) return 3;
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
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(512 * kMiB)), 0);  // sparse
  EXPECT_EQ(testing::RunInChild([&] { return LoadUnderLimit(path, 256 * kMiB); }), kOutOfMemory);
}

TEST(MemoryBudgetTest, FileLargerThanAvailableMemoryIsOutOfMemory) {
  const std::uint64_t available = AvailableMemory();
  if (available > (std::uint64_t{1} << 50)) GTEST_SKIP() << "available memory is not known here";
  const TempFolder folder;
  const std::string path = folder / "huge.dat";
  testing::WriteFile(path, "00001 a\n");
  // Sparse: it takes no disk space, but reading it would take more than memory.
  if (::truncate(path.c_str(), static_cast<off_t>(available + 1024 * kMiB)) != 0) {
    GTEST_SKIP() << "cannot make a sparse file of " << available / kMiB << " MiB";
  }
  EXPECT_THROW(LoadCatalogue(path), std::bad_alloc);
}

TEST(MemoryBudgetTest, SystemMemoryIsKnown) {
  if (!std::filesystem::exists("/proc/meminfo")) GTEST_SKIP() << "no /proc/meminfo";
  const std::uint64_t available = AvailableMemory();
  EXPECT_GT(available, 0u);
  EXPECT_LT(available, std::uint64_t{1} << 50);
}

}  // namespace
}  // namespace mpcorb
