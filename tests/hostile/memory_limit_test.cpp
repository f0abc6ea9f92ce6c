// Loading under an address-space limit, in a child process: a catalogue that
// does not fit ends in "Out of memory" and an empty list, never in a crash.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "hostile_support.h"
#include "viewer/catalogue_loader.h"
#include "viewer/failure_report.h"

namespace mpcorb::hostile {
namespace {

// AddressSanitizer reserves terabytes of address space for its shadow memory,
// so no address-space limit leaves it room to start.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MPCORB_HOSTILE_UNDER_ASAN
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(MPCORB_HOSTILE_UNDER_ASAN)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
constexpr const char* kNoLimitUnderSanitizer =
    "AddressSanitizer reserves more address space than any limit allows";

constexpr std::size_t kMiB = std::size_t{1} << 20;
// Room above what the process already has mapped, for the small allocations
// around the load; far below what the file needs.
constexpr std::size_t kHeadroom = 64 * kMiB;

// The process's mapped address space now, from /proc/self/statm (in pages).
std::size_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

bool LimitAddressSpace(std::size_t bytes) {
  const rlimit limit{bytes, bytes};
  return setrlimit(RLIMIT_AS, &limit) == 0;
}

// The list the Load command keeps and the report it shows, as one text.
std::string LoadUnderLimit(const std::string& path) {
  RecordList records;
  std::string report = "no failure";
  if (!LimitAddressSpace(MappedBytes() + kHeadroom)) return "cannot limit";
  try {
    records = LoadCatalogue(path);
  } catch (const std::exception& failure) {
    report = FailureReportText(failure);
  }
  return report + ", " + std::to_string(records.size()) + " lines";
}

struct TooBigCase {
  const char* name;
  std::string piece;
  std::size_t count;
};

class UnderAnAddressSpaceLimit : public ::testing::TestWithParam<TooBigCase> {};

TEST_P(UnderAnAddressSpaceLimit, TooBigAFileIsOutOfMemory) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << kNoLimitUnderSanitizer;
  TempDir dir;
  const auto path = dir / "too-big.txt";
  WriteRepeated(path, RecordLine(1, "Examplia") + "\n", GetParam().piece, GetParam().count);
  const std::string file = path.string();
  const ChildResult child = RunInChild([&file] { return LoadUnderLimit(file); });
  ASSERT_TRUE(child.exited) << child.Describe();
  // The report adds its full stop to the platform's message.
  EXPECT_EQ(child.output, "Out of memory., 0 lines");
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnderAnAddressSpaceLimit,
    ::testing::Values(
        // The text alone is twice the room there is.
        TooBigCase{"TextLargerThanTheLimit", RecordLine(2, "Secunda") + "\n", 128 * kMiB / 203},
        // The text fits, the list of its 40 million empty lines does not.
        TooBigCase{"LinesLargerThanTheLimit", "\n", 40 * kMiB}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnderAnAddressSpaceLimit, TheProbeReportsOutOfMemory) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << kNoLimitUnderSanitizer;
  TempDir dir;
  const auto path = dir / "too-big.txt";
  WriteRepeated(path, RecordLine(1, "Examplia") + "\n", "\n", 200 * kMiB);
  // Enough for the probe to start, not for the file.
  const ChildResult probe =
      RunProbe({"find", path.string()}, [] { return LimitAddressSpace(128 * kMiB); });
  ASSERT_TRUE(probe.exited) << probe.Describe();
  EXPECT_EQ(probe.output, "error\tOut of memory.\n");
}

}  // namespace
}  // namespace mpcorb::hostile
