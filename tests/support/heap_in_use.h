#pragma once

#include <cstddef>
#include <optional>

#if defined(__linux__) || defined(_WIN32)
#include <malloc.h>
#endif

// AddressSanitizer's allocator hands out memory that the C library's figures do
// not see.
#if defined(__SANITIZE_ADDRESS__)
#define MPCORB_TESTS_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define MPCORB_TESTS_OWN_ALLOCATOR 1
#endif
#endif

namespace mpcorb::testing {

// The bytes that the C library's allocator has handed out and not yet had back;
// no value where it cannot tell (outside glibc and the Windows C runtime, and
// under a sanitizer).
inline std::optional<std::size_t> HeapInUse() noexcept {
#if defined(__GLIBC__) && !defined(MPCORB_TESTS_OWN_ALLOCATOR)
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#elif defined(_WIN32)
  std::size_t inUse = 0;
  _HEAPINFO entry{};
  int status = _HEAPOK;
  while ((status = _heapwalk(&entry)) == _HEAPOK) {
    if (entry._useflag == _USEDENTRY) inUse += entry._size;
  }
  if (status != _HEAPEND) return std::nullopt;
  return inUse;
#else
  return std::nullopt;
#endif
}

}  // namespace mpcorb::testing
