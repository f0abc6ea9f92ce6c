#pragma once

#include <cstdint>
#include <string_view>

#include "text/short_text.h"

// Minor-planet numbers and provisional designations as the MPC writes them,
// packed (columns 1-7) and readable (columns 167-194).
namespace mpcorb::bench {

// The largest number written in the readable "(number)" form within columns
// 167-174.
inline constexpr std::int32_t kLargestNumber = 999'999;

// 00433, A0345 (100345), z9999 (619999), ~0000 (620000) ... for 1 .. kLargestNumber.
ShortText<5> PackedNumber(std::int32_t number) noexcept;

// "(433)".
ShortText<9> ParenthesisedNumber(std::int32_t number) noexcept;

// The half-month letters A-Y without I and the order letters A-Z without I.
inline constexpr std::string_view kHalfMonthLetters = "ABCDEFGHJKLMNOPQRSTUVWXY";
inline constexpr std::string_view kOrderLetters = "ABCDEFGHJKLMNOPQRSTUVWXYZ";
// The cycle count is packed in two characters: 00-99, then A0-z9 up to 619.
inline constexpr int kCyclesPerHalfMonth = 620;
inline constexpr int kDesignationsPerHalfMonth = kCyclesPerHalfMonth * 25;

// A provisional designation of the years 1800-2099: the year, the half-month
// (0-23), and the index of the object within its half-month (0 ..
// kDesignationsPerHalfMonth - 1), which gives its cycle and order letter.
struct ProvisionalDesignation {
  int year = 2000;
  int halfMonth = 0;
  int indexInHalfMonth = 0;

  ShortText<7> Packed() const noexcept;     // K07T00A
  ShortText<12> Readable() const noexcept;  // 2007 TA, 2007 TA1, 2007 TA619
};

}  // namespace mpcorb::bench
