#pragma once

#include <cstddef>
#include <cstdint>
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

// The same for the columns from `start` (1-based), kWidth long, of `line`; no
// value also where the line ends before them.
template <std::size_t kWidth, std::size_t kPoint>
[[gnu::always_inline]] inline std::optional<double> ReadLaidOutColumn(std::string_view line,
                                                                     std::size_t start) noexcept {
  if (line.size() < start - 1 + kWidth) return std::nullopt;
  return ReadLaidOutNumber<kWidth, kPoint>(line.data() + start - 1);
}

}  // namespace mpcorb
