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

#if defined(__linux__)
// Advice applies to whole pages: calls `advise` with the first and the size of
// those that lie wholly inside [data, data + size), where there are any.
template <typename Advise>
void ForWholePages(void* data, std::size_t size, Advise advise) noexcept {
  static const std::uintptr_t pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + pageSize - 1) & ~(pageSize - 1);
  const std::uintptr_t last = (begin + size) & ~(pageSize - 1);
  if (last > first) advise(reinterpret_cast<void*>(first), last - first);
}
#endif

}  // namespace

std::unique_ptr<char[]> AllocateLargeBuffer(std::size_t size) {
  auto buffer = std::make_unique_for_overwrite<char[]>(size);
  AdviseHugePages(buffer.get(), size);
  return buffer;
}

void AdviseHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) noexcept {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (size < kWorthHugePages) return;
  // Only advice: where the system has no huge pages the buffer works as it is.
  ForWholePages(data, size, [](void* first, std::size_t bytes) {
    ::madvise(first, bytes, MADV_HUGEPAGE);
  });
#endif
}

void ReleasePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) noexcept {
#if defined(__linux__)
  ForWholePages(data, size, [](void* first, std::size_t bytes) {
    ::madvise(first, bytes, MADV_DONTNEED);
  });
#endif
}

}  // namespace mpcorb
