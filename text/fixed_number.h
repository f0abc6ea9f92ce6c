#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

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
inline Word ZeroBytes(Word t) noexcept {
  return ~(((t & (kOnes * 0x7F)) + kOnes * 0x7F) | t | (kOnes * 0x7F));
}
// Not 0 where a byte is no ASCII digit, and only then: a byte below '0'
// borrows from the next, and one above '9' carries into it, but only where
// that byte is no digit itself.
inline Word NonDigits(Word bytes) noexcept {
  return ((bytes + kOnes * 0x46) | (bytes - kOnes * 0x30)) & kHighBits;
}
// The number of eight digits' values, the first byte the most significant.
inline Word EightDigits(Word values) noexcept {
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
[[gnu::always_inline]] inline std::optional<double> ReadLaidOutNumberIn16(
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
