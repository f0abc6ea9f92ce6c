#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__) || defined(_M_X64)
#define MPCORB_HAVE_SSE2 1
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define MPCORB_HAVE_AVX2 1
#include <immintrin.h>
#endif

// Finding the bytes that can end a line (CR, LF) or the text (NUL) in blocks of
// 64 bytes. Catalogue lines are some 200 bytes long, so most blocks hold no such
// byte, and testing 64 at once keeps the split near the speed of memory.
namespace mpcorb {

inline constexpr std::size_t kBreakBlockSize = 64;

// Bit i is set where block[i] is CR, LF or NUL. Plain C++, eight bytes at a time.
inline std::uint64_t BreakMaskPortable(const char* block) noexcept {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  constexpr std::uint64_t kEvery = 0x0101010101010101ULL;
  // High bit of each byte set exactly where that byte of `word` is zero; nothing
  // carries from byte to byte, so there are no false hits.
  const auto zeroBytes = [](std::uint64_t word) {
    return ~(((word & kLow7) + kLow7) | word | kLow7);
  };
  std::uint64_t mask = 0;
  for (std::size_t at = 0; at < kBreakBlockSize; at += 8) {
    std::uint64_t word;
    std::memcpy(&word, block + at, sizeof word);
    if constexpr (std::endian::native == std::endian::big) {
      std::uint64_t swapped = 0;
      for (int byte = 0; byte < 8; ++byte) swapped = swapped << 8 | ((word >> (8 * byte)) & 0xFF);
      word = swapped;
    }
    const std::uint64_t hits =
        zeroBytes(word) | zeroBytes(word ^ ('\n' * kEvery)) | zeroBytes(word ^ ('\r' * kEvery));
    // Gathers the high bits of the eight bytes into eight adjacent bits, byte 0 lowest.
    const std::uint64_t gathered = ((hits >> 7) * 0x0102040810204080ULL) >> 56;
    mask |= gathered << at;
  }
  return mask;
}

#if defined(MPCORB_HAVE_SSE2)
// The same with SSE2, which every x86-64 processor has.
inline std::uint64_t BreakMaskSse2(const char* block) noexcept {
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i nul = _mm_setzero_si128();
  const auto hits16 = [&](std::size_t at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + at));
    const __m128i hits =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)),
                     _mm_cmpeq_epi8(bytes, nul));
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(hits)));
  };
  return hits16(0) | hits16(16) << 16 | hits16(32) << 32 | hits16(48) << 48;
}
#endif

#if defined(MPCORB_HAVE_AVX2)
// The same with AVX2; call it only where Supports(BreakScan::kAvx2) says so.
__attribute__((target("avx2"))) inline std::uint64_t BreakMaskAvx2(const char* block) noexcept {
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i nul = _mm256_setzero_si256();
  const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block));
  const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32));
  const __m256i lowHits =
      _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(low, lf), _mm256_cmpeq_epi8(low, cr)),
                      _mm256_cmpeq_epi8(low, nul));
  const __m256i highHits =
      _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(high, lf), _mm256_cmpeq_epi8(high, cr)),
                      _mm256_cmpeq_epi8(high, nul));
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(lowHits))) |
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(highHits)))
             << 32;
}
#endif

// The ways of computing the mask; which ones a processor has is known only when
// the program runs.
enum class BreakScan { kPortable, kSse2, kAvx2 };

// Whether this processor has `scan`.
inline bool Supports(BreakScan scan) noexcept {
  switch (scan) {
    case BreakScan::kPortable:
      return true;
    case BreakScan::kSse2:
#if defined(MPCORB_HAVE_SSE2)
      return true;
#else
      return false;
#endif
    case BreakScan::kAvx2:
#if defined(MPCORB_HAVE_AVX2)
      __builtin_cpu_init();  // needed where this runs before main
      return __builtin_cpu_supports("avx2");
#else
      return false;
#endif
  }
  return false;
}

// The fastest way this processor has.
inline BreakScan BestBreakScan() noexcept {
  static const BreakScan best = Supports(BreakScan::kAvx2)   ? BreakScan::kAvx2
                                : Supports(BreakScan::kSse2) ? BreakScan::kSse2
                                                             : BreakScan::kPortable;
  return best;
}

}  // namespace mpcorb
