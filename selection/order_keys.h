#pragma once

#include <bit>
#include <cstdint>
#include <limits>

#include "text/fixed_number.h"

// A column's values as 32-bit keys in their order: half the memory of the
// doubles, so that a list's first reading fills half as many fresh pages and
// its conditions and sort go over half as many bytes. A key is one of two
// kinds, each a function of the value that never decreases:
//   decimals d >= 0   the value times 10^d, rounded, as an integer, while it
//                     is within kDecimalReach of 0: the exact value for a
//                     column of numbers with d decimals or fewer; beyond it,
//                     coarser steps of the value's size, after every key
//                     within it (a few objects' a, far out)
//   decimals -1       the nearest float, for the rest
// Where a key gives its value back (KeyValue), the key is the value; where
// it does not, two values may share it, and the value itself decides (read
// again from its line, or from the column's doubles). The functions have
// internal linkage, so that the keys' kernel built for wider vectors replaces
// no other build's copies of them at link time.
namespace mpcorb {
namespace {

// A blank (NaN) is after every value, ascending or descending: no value's key
// is kBlankKey, neither as it is nor turned over.
inline constexpr std::uint32_t kBlankKey = std::numeric_limits<std::uint32_t>::max();
// No value's key is below kLowestKey or above kHighestKey.
inline constexpr std::uint32_t kLowestKey = 1;
inline constexpr std::uint32_t kHighestKey = kBlankKey - 1;

// The scaled values a decimal key holds as they are.
inline constexpr double kDecimalReach = 1073741823.0;  // 2^30 - 1

namespace order_keys_detail {
inline constexpr std::int64_t kZeroKey = std::int64_t{1} << 31;  // the scaled value 0
inline constexpr std::uint32_t kAboveReach = 3U << 30;  // the first key beyond the reach
inline constexpr std::uint32_t kBelowReach = (1U << 30) - 1;
inline constexpr std::int64_t kBeyondSteps = (std::int64_t{1} << 30) - 2;
inline constexpr std::int64_t kReach = static_cast<std::int64_t>(kDecimalReach);
// 1.5 x 2^52: added to a number below 2^51, it leaves the nearest integer in
// the low bits of the sum, rounded with no call to the library, which would
// keep a loop from being vectorised.
inline constexpr double kRounder = 6755399441055744.0;
inline constexpr std::int64_t kRounderBits = 0x4338000000000000;
}  // namespace order_keys_detail

// What the keys of one kind of decimal column are made with.
struct DecimalKeys {
  explicit DecimalKeys(int decimals) noexcept
      : scale(kExactPowersOfTen[decimals]),
        reachTop(static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(kDecimalReach / scale) >>
                                           32)) {}
  double scale;
  // The top half of the double from which the keys beyond the reach count:
  // one key a step of it.
  std::int64_t reachTop;
};

// Whether a key of a column of this kind can be its value: a decimal key
// within the reach, or a float.
inline bool KeyWithinReach(std::uint32_t key, int decimals) noexcept {
  return decimals < 0 || (key > order_keys_detail::kBelowReach &&
                          key < order_keys_detail::kAboveReach);
}

// The keys of values, without a branch: a block's keys are made in a loop the
// compiler vectorises. `lost` is set to 1 where a decimal key within the
// reach is not the value (a value with more decimals than the kind's), else
// 0; as wide as a double, as a narrower one would keep the loop from being
// vectorised.
inline std::uint32_t DecimalKey(double value, const DecimalKeys& kind,
                                std::uint64_t& lost) noexcept {
  using namespace order_keys_detail;
  const double sum = value * kind.scale + kRounder;
  const auto sumBits = std::bit_cast<std::uint64_t>(sum);
  // Subtracted unsigned: a negative sum's bits less the rounder's would
  // overflow a signed subtraction; they are no scaled value, and `within`
  // leaves them out.
  const auto scaled = static_cast<std::int64_t>(sumBits - static_cast<std::uint64_t>(kRounderBits));
  // The sum's exponent is the rounder's for a scaled value below 2^51.
  // '&' rather than '&&': each side is worked out, and the loop has no branch.
  const std::uint64_t within = ((sumBits >> 52) == (kRounderBits >> 52)) &
                               (scaled >= -kReach) & (scaled <= kReach);
  lost = within & ((sum - kRounder) / kind.scale != value);
  // Beyond the reach: steps of the value's top half beyond the reach's.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t magnitude = bits & ~(std::uint64_t{1} << 63);
  std::int64_t steps = static_cast<std::int64_t>(magnitude >> 32) - kind.reachTop;
  steps = steps < 0 ? 0 : steps;
  steps = steps > kBeyondSteps ? kBeyondSteps : steps;
  const std::int64_t beyond = bits >> 63 ? kBelowReach - steps : kAboveReach + steps;
  const bool blank = magnitude > 0x7FF0000000000000;  // NaN
  return static_cast<std::uint32_t>(blank ? kBlankKey : within != 0 ? scaled + kZeroKey : beyond);
}

inline std::uint32_t FloatKey(double value) noexcept {
  // The sign bit set above every positive value, negative values' bits turned
  // over; -0 is 0.
  const auto bits = std::bit_cast<std::uint32_t>(static_cast<float>(value) + 0.0F);
  const std::uint32_t key = bits >> 31 ? ~bits : bits | (std::uint32_t{1} << 31);
  return value == value ? key : kBlankKey;
}

// The key of `value`.
inline std::uint32_t OrderKey(double value, int decimals) noexcept {
  std::uint64_t lost = 0;
  return decimals >= 0 ? DecimalKey(value, DecimalKeys(decimals), lost) : FloatKey(value);
}

// The value a key stands for: the value itself where the key gives it back.
inline double KeyValue(std::uint32_t key, int decimals) noexcept {
  using namespace order_keys_detail;
  if (key == kBlankKey) return std::numeric_limits<double>::quiet_NaN();
  if (decimals >= 0) {
    if (KeyWithinReach(key, decimals)) {
      return static_cast<double>(key - kZeroKey) / kExactPowersOfTen[decimals];
    }
    const bool above = key >= kAboveReach;
    const std::int64_t steps = above ? key - kAboveReach : kBelowReach - key;
    const auto top = static_cast<std::uint64_t>(DecimalKeys(decimals).reachTop + steps);
    const double magnitude = std::bit_cast<double>(top << 32);
    return above ? magnitude : -magnitude;
  }
  const std::uint32_t bits = key >> 31 ? key & ~(std::uint32_t{1} << 31) : ~key;
  return std::bit_cast<float>(bits);
}

// The key to sort by: as it is ascending, turned over descending, a blank's
// key last either way.
inline std::uint32_t SortKey(std::uint32_t key, bool descending) noexcept {
  return descending && key != kBlankKey ? ~key : key;
}

}  // namespace
}  // namespace mpcorb
