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
//   decimals d >= 0   the value times 10^d, rounded, as an integer, while it
//                     is within kDecimalReach of 0: the exact value for a
//                     column of numbers with d decimals or fewer; beyond,
//                     the nearest float, after every key within reach
//   decimals -1       the nearest float, for the rest
// Where a key gives its value back (KeyValue), the key is the value; where
// it does not, two values may share it, and the value itself decides (read
// again from its line, or from the column's doubles).
namespace mpcorb {

// A blank (NaN) is after every value, ascending or descending: no value's key
// is kBlankKey, neither as it is nor turned over.
inline constexpr std::uint32_t kBlankKey = std::numeric_limits<std::uint32_t>::max();
// No value's key is below kLowestKey or above kHighestKey.
inline constexpr std::uint32_t kLowestKey = 1;
inline constexpr std::uint32_t kHighestKey = kBlankKey - 1;

// The scaled values a decimal key holds as they are.
inline constexpr double kDecimalReach = 1073741823.0;  // 2^30 - 1

namespace order_keys_detail {
inline constexpr double kZeroKey = 2147483648.0;       // 2^31: the scaled value 0
inline constexpr std::uint32_t kAboveReach = 3U << 30;  // the first key beyond the reach
inline constexpr std::uint32_t kBelowReach = (1U << 30) - 1;
inline constexpr std::int64_t kFloatSteps = (1 << 30) - 2;

// The float from which the keys beyond the reach count, in its bits.
inline std::int64_t ReachBits(int decimals) noexcept {
  return std::bit_cast<std::uint32_t>(static_cast<float>(kDecimalReach /
                                                         kExactPowersOfTen[decimals]));
}
}  // namespace order_keys_detail

// Whether a key of a column of this kind can be its value: a decimal key
// within the reach, or a float.
inline bool KeyWithinReach(std::uint32_t key, int decimals) noexcept {
  return decimals < 0 || (key > order_keys_detail::kBelowReach &&
                          key < order_keys_detail::kAboveReach);
}

// The key of `value`. Without a branch: a block's keys are made in a loop
// the compiler vectorises.
inline std::uint32_t OrderKey(double value, int decimals) noexcept {
  using namespace order_keys_detail;
  if (decimals >= 0) {
    const double scaled = value * kExactPowersOfTen[decimals];
    const bool within = scaled >= -kDecimalReach && scaled <= kDecimalReach;
    // Adding and taking away 1.5 x 2^52 rounds to the nearest integer with
    // no call to the library, which would keep the loop from being vectorised.
    constexpr double kRounder = 6755399441055744.0;
    const double clamped = within ? scaled : 0;
    const auto decimal = static_cast<std::uint32_t>(
        static_cast<std::int64_t>((clamped + kRounder) - kRounder + kZeroKey));
    // Beyond the reach: how many floats the value lies beyond it.
    const float magnitude = static_cast<float>(value == value ? std::fabs(value) : 0);
    std::int64_t steps =
        static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(magnitude)) - ReachBits(decimals);
    steps = steps < 0 ? 0 : steps > kFloatSteps ? kFloatSteps : steps;
    const std::uint32_t beyond = value > 0 ? kAboveReach + static_cast<std::uint32_t>(steps)
                                           : kBelowReach - static_cast<std::uint32_t>(steps);
    return value == value ? (within ? decimal : beyond) : kBlankKey;
  }
  // The sign bit set above every positive value, negative values' bits turned
  // over; -0 is 0.
  const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(value) + 0.0F);
  const std::uint32_t key = bits >> 31 ? ~bits : bits | (std::uint32_t{1} << 31);
  return value == value ? key : kBlankKey;
}

// The value a key stands for: the value itself where the key gives it back.
inline double KeyValue(std::uint32_t key, int decimals) noexcept {
  using namespace order_keys_detail;
  if (key == kBlankKey) return std::numeric_limits<double>::quiet_NaN();
  if (decimals >= 0) {
    if (KeyWithinReach(key, decimals)) {
      return (static_cast<double>(key) - kZeroKey) / kExactPowersOfTen[decimals];
    }
    const bool above = key >= kAboveReach;
    const std::int64_t steps = above ? key - kAboveReach : kBelowReach - key;
    const auto magnitude =
        std::bit_cast<float>(static_cast<std::uint32_t>(ReachBits(decimals) + steps));
    return above ? magnitude : -magnitude;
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
