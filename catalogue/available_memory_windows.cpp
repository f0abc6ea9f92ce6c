// The memory left on Windows: what the system can still commit and hold in
// physical memory, and the memory limits of a job object the process runs in.
// Windows refuses an allocation beyond its commit limit, so a load that would
// not fit fails at once rather than while it fills its buffers; the budget
// still keeps the load from swapping the machine.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <limits>

#include "catalogue/memory_budget.h"

namespace mpcorb {
namespace {

constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();

std::uint64_t SystemAvailable() noexcept {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!::GlobalMemoryStatusEx(&status)) return kUnknown;
  // Physical memory that can be handed out (the standby page cache included),
  // the commit limit's rest, and this process's own address space.
  return std::min({status.ullAvailPhys, status.ullAvailPageFile, status.ullAvailVirtual});
}

// The memory this process has committed, which a job's limits count.
std::uint64_t OwnCommit() noexcept {
  PROCESS_MEMORY_COUNTERS_EX counters{};
  counters.cb = sizeof counters;
  if (!::GetProcessMemoryInfo(::GetCurrentProcess(),
                              reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                              sizeof counters)) {
    return 0;
  }
  return counters.PrivateUsage;
}

// What the job object this process runs in leaves it: its limit on each process,
// and its limit on the whole job, less this process's own use. The job's other
// processes are not counted: the query that tells a job's current use
// (JobObjectMemoryUsageInformation) is not declared by mingw-w64's headers.
std::uint64_t JobLeft() noexcept {
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION job{};
  // No handle: the job of the calling process; none fails.
  if (!::QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &job, sizeof job,
                                   nullptr)) {
    return kUnknown;
  }
  const DWORD flags = job.BasicLimitInformation.LimitFlags;
  std::uint64_t limit = kUnknown;
  if (flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) limit = job.ProcessMemoryLimit;
  if (flags & JOB_OBJECT_LIMIT_JOB_MEMORY) {
    limit = std::min<std::uint64_t>(limit, job.JobMemoryLimit);
  }
  if (limit == kUnknown) return kUnknown;
  const std::uint64_t used = OwnCommit();
  return limit > used ? limit - used : 0;
}

}  // namespace

std::uint64_t AvailableMemory() noexcept { return std::min(SystemAvailable(), JobLeft()); }

}  // namespace mpcorb
