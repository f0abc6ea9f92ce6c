#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#if defined(__SSSE3__) && defined(__SSE4_1__)
#include <immintrin.h>
#define MPCORB_LAID_OUT_IN_VECTORS 1
#endif

namespace mpcorb {

// `text`, trimmed, read as one finite number in fixed notation (an optional
// '-', digits, an optional point and digits: "-12.5", "0.25", "7."), whatever
// the program's locale; no value for any other text, the empty text included.
// The value is the double nearest the decimal number, as std::from_chars gives
// it. Never throws or allocates. Fast for the few digits of a catalogue's
// column, which a list reads from every line.
std::optional<double> ReadFixedNumber(std::string_view text) noexcept;

// Powers of ten that a double holds exactly.
inline constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The number in the kWidth characters at `text`, where they are laid out as
// the MPC writes a column: blanks, digits up to the point kPoint characters
// in, digits to the end ("  5.12345": 9, 3); with kPoint == kWidth, blanks
// and digits alone ("  1234"). At least one digit comes before the point. No
// value for any other text, which each caller reads by its own rules then.
// The value is the one ReadFixedNumber gives: the digits as an integer over an
// exact power of ten, both exact in a double, so that their quotient is the
// correctly rounded value. Checked and summed in one pass without a branch to
// mispredict, and always inline, as a catalogue's every line is read with it.
template <std::size_t kWidth, std::size_t kPoint>
[[gnu::always_inline]] inline std::optional<double> ReadLaidOutNumber(const char* text) noexcept {
  constexpr std::size_t kDecimals = kPoint < kWidth ? kWidth - kPoint - 1 : 0;
  static_assert(kPoint <= kWidth && kPoint > 0 && kPoint + kDecimals <= 15);
  std::uint64_t digits = 0;
  bool laidOut = true, seenDigit = false;
  for (std::size_t i = 0; i < kPoint; ++i) {
    const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
    const bool isDigit = digit < 10;
    laidOut &= isDigit | (text[i] == ' ' && !seenDigit);
    seenDigit |= isDigit;
    digits = digits * 10 + (isDigit ? digit : 0);
  }
  if constexpr (kPoint < kWidth) {
    laidOut &= text[kPoint] == '.';
    for (std::size_t i = kPoint + 1; i < kWidth; ++i) {
      const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned{'0'};
      laidOut &= digit < 10;
      digits = digits * 10 + digit;
    }
  }
  if (!laidOut || !seenDigit) return std::nullopt;
  return static_cast<double>(digits) / kExactPowersOfTen[kDecimals];
}

namespace laid_out_detail {
using Word = std::uint64_t;
inline constexpr Word kOnes = 0x0101010101010101;
inline constexpr Word kHighBits = kOnes * 0x80;
// Everything here is inlined where it is used: a source built for a wider
// processor (x86-64-v3) includes this too, and a copy of its own that the
// linker kept would run on every processor.
// The bytes [from, to) of a 16-byte text that lie in its word `half` (0:
// bytes 0-7, 1: bytes 8-15), each 0xFF.
constexpr Word Bytes(std::size_t from, std::size_t to, std::size_t half) {
  Word mask = 0;
  for (std::size_t i = from; i < to; ++i) {
    if (i / 8 == half) mask |= Word{0xFF} << (8 * (i % 8));
  }
  return mask;
}
// 0x80 in each byte that is 0.
[[gnu::always_inline]] inline Word ZeroBytes(Word t) noexcept {
  return ~(((t & (kOnes * 0x7F)) + kOnes * 0x7F) | t | (kOnes * 0x7F));
}
// Not 0 where a byte is no ASCII digit, and only then: a byte below '0'
// borrows from the next, and one above '9' carries into it, but only where
// that byte is no digit itself.
[[gnu::always_inline]] inline Word NonDigits(Word bytes) noexcept {
  return ((bytes + kOnes * 0x46) | (bytes - kOnes * 0x30)) & kHighBits;
}
// The number of eight digits' values, the first byte the most significant.
[[gnu::always_inline]] inline Word EightDigits(Word values) noexcept {
  values = values * 10 + (values >> 8);
  return (((values & 0x000000FF000000FF) * (100 + (Word{1000000} << 32))) +
          (((values >> 16) & 0x000000FF000000FF) * (1 + (Word{10000} << 32)))) >>
         32;
}
}  // namespace laid_out_detail

// ReadLaidOutNumber for a text followed by at least 16 - kWidth more bytes,
// which it reads but whose values do not matter: the whole column checked and
// read as two 64-bit words, a few operations in all, where the other reads it
// a character at a time.
template <std::size_t kWidth, std::size_t kPoint>
[[gnu::always_inline]] inline std::optional<double> ReadLaidOutNumberInWords(
    const char* text) noexcept {
  using namespace laid_out_detail;
  constexpr bool kHasPoint = kPoint < kWidth;
  constexpr std::size_t kDecimals = kHasPoint ? kWidth - kPoint - 1 : 0;
  static_assert(kWidth <= 16 && kPoint > 0 && kPoint <= 8 && kDecimals <= 8);
  Word low = 0, high = 0;
  std::memcpy(&low, text, 8);
  std::memcpy(&high, text + 8, 8);
  // Blanks where they may stand, before the last digit before the point, and
  // leading: they read as '0'.
  constexpr Word kMayBeBlank = Bytes(0, kPoint - 1, 0) & kHighBits;
  const Word blanks = ZeroBytes(low ^ (kOnes * ' ')) & kMayBeBlank;
  const bool blanksLead = (blanks & ~((blanks << 8) | 0x80)) == 0;
  // The bytes that must be digits; every other reads as '0'.
  constexpr Word kDigitsLow = Bytes(0, kPoint, 0) | Bytes(kPoint + 1, kWidth, 0);
  constexpr Word kDigitsHigh = Bytes(0, kPoint, 1) | Bytes(kPoint + 1, kWidth, 1);
  const Word lowDigits = ((low + (blanks >> 3)) & kDigitsLow) | (kOnes * '0' & ~kDigitsLow);
  const Word highDigits = (high & kDigitsHigh) | (kOnes * '0' & ~kDigitsHigh);
  bool laidOut = blanksLead && (NonDigits(lowDigits) | NonDigits(highDigits)) == 0 &&
                 (blanks & (Word{0x80} << (8 * (kPoint - 1)))) == 0;
  if constexpr (kHasPoint) laidOut &= ((low >> (8 * kPoint)) & 0xFF) == '.';
  // The digits' values, byte 0 first, 16 of them; each part of the number
  // moved to the top word's end and read as eight digits.
  const unsigned __int128 values =
      static_cast<unsigned __int128>(highDigits - kOnes * '0') << 64 | (lowDigits - kOnes * '0');
  Word digits = EightDigits(static_cast<Word>(values << (8 * (16 - kPoint)) >> 64));
  if constexpr (kHasPoint) {
    const unsigned __int128 fraction = values >> (8 * (kPoint + 1));
    digits = digits * static_cast<Word>(kExactPowersOfTen[kDecimals]) +
             EightDigits(static_cast<Word>(fraction << (8 * (16 - kDecimals)) >> 64));
  }
  if (!laidOut) return std::nullopt;
  return static_cast<double>(digits) / kExactPowersOfTen[kDecimals];
}

#if MPCORB_LAID_OUT_IN_VECTORS
namespace laid_out_detail {
// The byte of the text each of 16 lanes takes: the column's digits, the
// point left out, moved to the last lanes; 0 in the lanes before them (-128).
template <std::size_t kWidth, std::size_t kPoint>
constexpr std::array<signed char, 16> DigitLanes() {
  constexpr std::size_t kDigits = kWidth - (kPoint < kWidth ? 1 : 0);
  std::array<signed char, 16> lanes{};
  for (signed char& lane : lanes) lane = -128;
  std::size_t lane = 16 - kDigits;
  for (std::size_t i = 0; i < kWidth; ++i) {
    if (i != kPoint) lanes[lane++] = static_cast<signed char>(i);
  }
  return lanes;
}
}  // namespace laid_out_detail

// ReadLaidOutNumberInWords in one 16-byte vector (SSSE3 and SSE4.1), some
// twenty instructions: the bytes classified at once, the digits moved to the
// vector's end and summed pairwise, two, four, then eight at a time.
template <std::size_t kWidth, std::size_t kPoint>
[[gnu::always_inline]] inline std::optional<double> ReadLaidOutNumberInVector(
    const char* text) noexcept {
  constexpr bool kHasPoint = kPoint < kWidth;
  constexpr std::size_t kDecimals = kHasPoint ? kWidth - kPoint - 1 : 0;
  static_assert(kWidth <= 16 && kPoint > 0 && kPoint + kDecimals <= 15);
  // Blanks may stand before the last digit before the point, leading; the
  // rest of the column's characters, the point's aside, must be digits.
  constexpr unsigned kMayBeBlank = (1u << (kPoint - 1)) - 1;
  constexpr unsigned kDigitsThere = ((1u << kWidth) - 1) & ~(kHasPoint ? 1u << kPoint : 0u);
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
  const __m128i values = _mm_sub_epi8(bytes, _mm_set1_epi8('0'));
  const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(values, _mm_set1_epi8(9)), values);
  const unsigned digits = static_cast<unsigned>(_mm_movemask_epi8(isDigit));
  const unsigned blanks =
      static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')))) &
      kMayBeBlank;
  bool laidOut = (blanks & (blanks + 1)) == 0 &&
                 ((digits | blanks) & kDigitsThere) == kDigitsThere;
  if constexpr (kHasPoint) laidOut &= text[kPoint] == '.';
  if (!laidOut) return std::nullopt;
  static constexpr std::array<signed char, 16> kLanes =
      laid_out_detail::DigitLanes<kWidth, kPoint>();
  // A blank's lane holds 0 from here on.
  const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLanes.data()));
  const __m128i placed = _mm_shuffle_epi8(_mm_and_si128(values, isDigit), lanes);
  const __m128i twos = _mm_maddubs_epi16(placed, _mm_set1_epi16(0x010A));
  const __m128i fours = _mm_madd_epi16(twos, _mm_set1_epi32(0x00010064));
  const __m128i eights = _mm_madd_epi16(_mm_packus_epi32(fours, fours), _mm_set1_epi32(0x00012710));
  const auto both = static_cast<std::uint64_t>(_mm_cvtsi128_si64(eights));
  const auto number = static_cast<std::int64_t>((both & 0xFFFFFFFF) * 100000000 + (both >> 32));
  return static_cast<double>(number) / kExactPowersOfTen[kDecimals];
}
#endif

// ReadLaidOutNumber for a text followed by at least 16 - kWidth more bytes:
// in a vector where the build's processor has the instructions, else in words.
template <std::size_t kWidth, std::size_t kPoint>
[[gnu::always_inline]] inline std::optional<double> ReadLaidOutNumberIn16(
    const char* text) noexcept {
#if MPCORB_LAID_OUT_IN_VECTORS
  return ReadLaidOutNumberInVector<kWidth, kPoint>(text);
#else
  return ReadLaidOutNumberInWords<kWidth, kPoint>(text);
#endif
}

// The same for the columns from `start` (1-based), kWidth long, of `line`; no
// value also where the line ends before them.
template <std::size_t kWidth, std::size_t kPoint>
[[gnu::always_inline]] inline std::optional<double> ReadLaidOutColumn(std::string_view line,
                                                                     std::size_t start) noexcept {
  const char* const text = line.data() + start - 1;
  if (line.size() >= start - 1 + 16) return ReadLaidOutNumberIn16<kWidth, kPoint>(text);
  if (line.size() < start - 1 + kWidth) return std::nullopt;
  return ReadLaidOutNumber<kWidth, kPoint>(text);
}

}  // namespace mpcorb
