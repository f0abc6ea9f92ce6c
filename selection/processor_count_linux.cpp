// Linux binds a process to some cores (taskset, a container's cpuset) without
// the machine's core count saying so.
#include <sched.h>

#include <algorithm>
#include <thread>

#include "selection/parallel_ranges.h"

namespace mpcorb {

unsigned DefaultThreads() noexcept {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&allowed));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace mpcorb
