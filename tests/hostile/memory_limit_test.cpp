// Loading under an address-space limit, in a child process: a catalogue that
// does not fit ends in "Out of memory" and an empty list, never in a crash.
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "catalogue/catalogue_loader.h"
#include "catalogue/failure_report.h"
#include "hostile_support.h"
#include "tests/support/catalogue_loading.h"

namespace mpcorb::hostile {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;
// Room above what the process already has mapped, for the small allocations
// around the load; far below what the file needs.
constexpr std::size_t kHeadroom = 64 * kMiB;

// The list the Load command keeps and the report it shows, as one text.
std::string LoadUnderLimit(const std::string& path) {
  RecordList records;
  std::string report = "no failure";
  if (!LimitAddressSpace(kHeadroom)) return "cannot limit";
  try {
    records = testing::LoadWithAvailableMemory(path);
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

void PrintTo(const TooBigCase& c, std::ostream* out) { *out << c.name; }

class UnderAnAddressSpaceLimit : public ::testing::TestWithParam<TooBigCase> {};

TEST_P(UnderAnAddressSpaceLimit, TooBigAFileIsOutOfMemory) {
  if (const char* why = NoAddressSpaceLimit()) GTEST_SKIP() << why;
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
  if (const char* why = NoAddressSpaceLimit()) GTEST_SKIP() << why;
  TempDir dir;
  const auto path = dir / "too-big.txt";
  WriteRepeated(path, RecordLine(1, "Examplia") + "\n", "\n", 300 * kMiB);
  // Enough for the probe to start, not for the file's text.
  const ChildResult probe = RunProbe({"find", path.string()}, [] {
    return testing::LimitAddressSpace(256 * kMiB);
  });
  ASSERT_TRUE(probe.exited) << probe.Describe();
  EXPECT_EQ(probe.output, "error\tOut of memory.\n");
}

}  // namespace
}  // namespace mpcorb::hostile
