#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

// Work split over threads that last one call: the sweep's arrays and its
// places are each computed on all cores, every thread writing its own part.
namespace mpcorb {

// The threads to use: `asked`, or one a core where it is 0, but at least one
// and no more than `mostUseful`.
inline unsigned WorkerCount(unsigned asked, std::size_t mostUseful) {
  const unsigned wanted = asked != 0 ? asked : std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(
      std::clamp<std::size_t>(wanted, 1, std::max<std::size_t>(1, mostUseful)));
}

// work(worker) for each worker in [0, workers): the calling thread is worker
// 0, and returns when every worker has. Where a thread cannot be started, its
// part runs on the calling thread.
template <typename Work>
void RunOnWorkers(unsigned workers, const Work& work) {
  std::vector<std::thread> threads;
  threads.reserve(workers);
  std::vector<unsigned> leftOver;
  for (unsigned worker = 1; worker < workers; ++worker) {
    try {
      threads.emplace_back([&work, worker] { work(worker); });
    } catch (const std::system_error&) {
      leftOver.push_back(worker);
    }
  }
  work(0u);
  for (const unsigned worker : leftOver) work(worker);
  for (std::thread& thread : threads) thread.join();
}

}  // namespace mpcorb
