#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "text/fixed_number.h"

// A column's values as 32-bit keys in their order: half the memory of the
// doubles, so that a list's first reading fills half as many fresh pages and
// its conditions and sort go over half as many bytes. A key is one of two
// kinds, each a function of the value that never decreases:
//   decimals d >= 0   the value times 10^d, rounded, as an integer: the exact
//                     value for a column of numbers with d decimals or fewer
//   decimals -1       the nearest float, for the rest
// A key gives its value back exactly where the value is what KeyValue makes
// of it; where it is not, two values may share a key, and the value itself
// decides (read again from its line, or from the column's doubles).
namespace mpcorb {

// A blank (NaN) is after every value, ascending or descending: no value's key
// is kBlankKey, neither as it is nor turned over.
inline constexpr std::uint32_t kBlankKey = std::numeric_limits<std::uint32_t>::max();
// The keys a value of a decimal column may have: kBlankKey and 0 are left
// out, so that a key turned over is never blank either.
inline constexpr std::uint32_t kLowestKey = 1;
inline constexpr std::uint32_t kHighestKey = kBlankKey - 1;

namespace order_keys_detail {
inline constexpr double kIntegerBias = 2147483648.0;  // 2^31: the integer 0 is key 2^31
}  // namespace order_keys_detail

// The key of `value`. Without a branch: a block's keys are made in a loop
// the compiler vectorises.
inline std::uint32_t OrderKey(double value, int decimals) noexcept {
  if (decimals >= 0) {
    // Clamped before it is rounded: out of range, the key is an end, and no
    // longer gives the value back. Adding and taking away 1.5 x 2^52 rounds to
    // the nearest integer with no call to the library, which would keep the
    // loop from being vectorised.
    constexpr double kRounder = 6755399441055744.0;
    double scaled = value * kExactPowersOfTen[decimals] + order_keys_detail::kIntegerBias;
    scaled = scaled < kLowestKey ? kLowestKey : scaled;
    scaled = scaled > kHighestKey ? kHighestKey : scaled;
    scaled = value == value ? (scaled + kRounder) - kRounder : kBlankKey;
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(scaled));
  }
  // The sign bit set above every positive value, negative values' bits turned
  // over; -0 is 0.
  const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(value) + 0.0F);
  const std::uint32_t key = bits >> 31 ? ~bits : bits | (std::uint32_t{1} << 31);
  return value == value ? key : kBlankKey;
}

// The value a key stands for: the value itself where the key gives it back.
inline double KeyValue(std::uint32_t key, int decimals) noexcept {
  if (key == kBlankKey) return std::numeric_limits<double>::quiet_NaN();
  if (decimals >= 0) {
    return (static_cast<double>(key) - order_keys_detail::kIntegerBias) /
           kExactPowersOfTen[decimals];
  }
  const std::uint32_t bits = key >> 31 ? key & ~(std::uint32_t{1} << 31) : ~key;
  return std::bit_cast<float>(bits);
}

// Whether `key` gives `value` back: a blank's key does, and no other where
// the value is NaN.
inline bool KeyGivesBack(double value, std::uint32_t key, int decimals) noexcept {
  const double back = KeyValue(key, decimals);
  return back == value || (back != back && value != value);
}

// The key to sort by: as it is ascending, turned over descending, a blank's
// key last either way.
inline std::uint32_t SortKey(std::uint32_t key, bool descending) noexcept {
  return descending && key != kBlankKey ? ~key : key;
}

}  // namespace mpcorb
