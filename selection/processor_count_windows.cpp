// Windows binds a process to some processors through its affinity mask (a job
// object, "start /affinity"), which the count of the machine's does not show.
#include <windows.h>

#include <algorithm>
#include <bit>
#include <thread>

#include "selection/parallel_ranges.h"

namespace mpcorb {

unsigned DefaultThreads() noexcept {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace mpcorb
