// The memory left on Windows: never more than the system can hand out, nor more
// than the limit of the job object the process runs in.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "catalogue/memory_budget.h"

namespace mpcorb {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

TEST(AvailableMemory, IsNoMoreThanThePhysicalMemoryLeft) {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  ASSERT_TRUE(::GlobalMemoryStatusEx(&status));
  const std::uint64_t available = AvailableMemory();
  EXPECT_GT(available, 0u);
  // Other programs take and give memory meanwhile: a margin of 64 MiB.
  EXPECT_LE(available, status.ullAvailPhys + 64 * kMiB);
}

// Each test runs in a process of its own: the job holds only this one.
TEST(AvailableMemory, StaysUnderTheMemoryLimitOfItsJob) {
  const HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
  ASSERT_NE(job, nullptr);
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_PROCESS_MEMORY;
  limits.ProcessMemoryLimit = 512 * kMiB;
  ASSERT_TRUE(::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits,
                                        sizeof limits));
  ASSERT_TRUE(::AssignProcessToJobObject(job, ::GetCurrentProcess()));
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION told{};
  const bool tellsTheLimit =
      ::QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &told, sizeof told,
                                  nullptr) &&
      told.ProcessMemoryLimit == limits.ProcessMemoryLimit;
  if (!tellsTheLimit) GTEST_SKIP() << "the system does not tell a process its job's limit (wine)";
  const std::uint64_t available = AvailableMemory();
  EXPECT_GT(available, 0u);
  EXPECT_LT(available, 512 * kMiB);
}

}  // namespace
}  // namespace mpcorb
