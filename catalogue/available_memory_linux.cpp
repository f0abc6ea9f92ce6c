// The memory left on Linux: /proc/meminfo, the resource limits and the control groups.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

#include "catalogue/memory_budget.h"

namespace mpcorb {
namespace {

constexpr std::uint64_t kUnknown = std::numeric_limits<std::uint64_t>::max();

struct FileCloser {
  void operator()(std::FILE* file) const noexcept { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// MemAvailable of /proc/meminfo: the memory that can be handed out without swapping,
// page cache that can be dropped included.
std::uint64_t SystemAvailable() noexcept {
  const File meminfo(std::fopen("/proc/meminfo", "re"));
  if (!meminfo) return kUnknown;
  char line[256];
  constexpr char kKey[] = "MemAvailable:";
  while (std::fgets(line, sizeof line, meminfo.get()) != nullptr) {
    if (std::strncmp(line, kKey, sizeof kKey - 1) != 0) continue;
    const unsigned long long kibibytes = std::strtoull(line + sizeof kKey - 1, nullptr, 10);
    return kibibytes > kUnknown / 1024 ? kUnknown : kibibytes * 1024;
  }
  return kUnknown;
}

// Fields of /proc/self/statm, in pages: 0 is the whole address space, 5 the data
// and stack (what RLIMIT_DATA limits).
std::uint64_t OwnPages(int field) noexcept {
  const File statm(std::fopen("/proc/self/statm", "re"));
  if (!statm) return 0;
  unsigned long long values[6] = {};
  if (std::fscanf(statm.get(), "%llu %llu %llu %llu %llu %llu", &values[0], &values[1], &values[2],
                  &values[3], &values[4], &values[5]) != 6) {
    return 0;
  }
  return values[field];
}

// What the limit `resource` leaves beyond the `field` pages this process already holds.
std::uint64_t LeftUnderLimit(int resource, int field) noexcept {
  rlimit limit{};
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kUnknown;
  const std::uint64_t used = OwnPages(field) * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

}  // namespace

std::uint64_t AvailableMemory() noexcept {
  return std::min({SystemAvailable(), LeftUnderLimit(RLIMIT_AS, 0),
                   LeftUnderLimit(RLIMIT_DATA, 5), CgroupMemoryLeft()});
}

}  // namespace mpcorb
