#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace mpcorb {

// The threads a pass over every line runs on: the cores this process may run
// on (fewer than the machine's where it is bound to some), at least 1.
unsigned DefaultThreads() noexcept;

// Calls work(part, begin, end) for `parts` contiguous ranges that together
// cover [0, count) in order, each on a thread of its own (the first on the
// calling thread). Where a thread cannot start, its range is worked on the
// calling thread. `work` must not throw.
template <typename Work>
void ForEachRange(std::size_t count, std::size_t parts, const Work& work) {
  parts = std::clamp<std::size_t>(parts, 1, std::max<std::size_t>(count, 1));
  const auto range = [&](std::size_t part) {
    work(part, count * part / parts, count * (part + 1) / parts);
  };
  std::vector<std::jthread> workers;
  std::vector<std::size_t> unstarted;
  try {
    workers.reserve(parts - 1);
    unstarted.reserve(parts - 1);
  } catch (...) {
    for (std::size_t part = 0; part < parts; ++part) range(part);
    return;
  }
  for (std::size_t part = 1; part < parts; ++part) {
    try {
      workers.emplace_back(range, part);
    } catch (...) {
      unstarted.push_back(part);
    }
  }
  range(0);
  for (const std::size_t part : unstarted) range(part);
}

}  // namespace mpcorb
