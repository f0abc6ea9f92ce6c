#pragma once

#include <cassert>
#include <cstdint>
#include <filesystem>

namespace mpcorb {

// How many bytes of memory this process can still take without pushing the
// machine into swapping or the out-of-memory killer: the least of the system's
// available memory (MemAvailable), what the address-space (RLIMIT_AS) and
// data-size (RLIMIT_DATA) limits leave this process, and what the memory limits
// of its control groups leave (CgroupMemoryLeft). The largest value where none
// of them is known.
std::uint64_t AvailableMemory() noexcept;

// What the memory limits of this process's control groups leave: for cgroup v2
// memory.max less memory.current, for v1 memory.limit_in_bytes less
// memory.usage_in_bytes, the usage less the inactive page cache of memory.stat
// (inactive_file, v1 total_inactive_file), which the kernel reclaims before it
// refuses memory; the least over its own group and the groups above it.
// The groups are those `procSelf`/cgroup names, found where `procSelf`/mountinfo
// mounts them, under `root`. The largest value where no limit is set or none can
// be read. Only reads.
std::uint64_t CgroupMemoryLeft(const std::filesystem::path& procSelf = "/proc/self",
                               const std::filesystem::path& root = "/") noexcept;

// The memory one load may take: the memory available when it starts, less the
// buffers it holds (the file's bytes, the decompressed text, the line starts).
// Each buffer is taken from it before it is allocated: the allocation itself
// would succeed on Linux, and the machine would run out of memory while it is
// filled, so a load that would not fit must fail before it takes the memory.
// One budget serves a whole load and is passed on by reference: a copy would
// count the same memory twice.
class MemoryBudget {
 public:
  explicit MemoryBudget(std::uint64_t available) noexcept : available_(available) {}
  MemoryBudget(const MemoryBudget&) = delete;
  MemoryBudget& operator=(const MemoryBudget&) = delete;

  std::uint64_t Left() const noexcept { return available_ - taken_; }

  // Counts `bytes` more as held; throws std::bad_alloc, counting nothing, where
  // fewer are left.
  void Take(std::uint64_t bytes);

  // Counts `bytes` taken before as given back; no more than is held may be given.
  void Give(std::uint64_t bytes) noexcept {
    assert(bytes <= taken_);
    taken_ -= bytes;
  }

 private:
  std::uint64_t available_;
  std::uint64_t taken_ = 0;
};

}  // namespace mpcorb
