#include "catalogue/large_buffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace mpcorb {
namespace {

// Below this a buffer spans few huge pages and the advice buys nothing.
constexpr std::size_t kWorthHugePages = std::size_t{8} << 20;

}  // namespace

std::unique_ptr<char[]> AllocateLargeBuffer(std::size_t size) {
  auto buffer = std::make_unique_for_overwrite<char[]>(size);
  AdviseHugePages(buffer.get(), size);
  return buffer;
}

void AdviseHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (size < kWorthHugePages) return;
  static const std::uintptr_t pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  // Advice applies to whole pages: only those that lie wholly inside the buffer.
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + pageSize - 1) & ~(pageSize - 1);
  const std::uintptr_t last = (begin + size) & ~(pageSize - 1);
  if (last > first) {
    // Only advice: where the system has no huge pages the buffer works as it is.
    ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }
#endif
}

}  // namespace mpcorb
