#pragma once

#include <string_view>

#include "motion/utc_time.h"

// The years a place is given for: those ERFA's Earth (eraEpv00) is documented
// for. One check, so that the probe, the window and the motion layer refuse
// the same times with the same words.
namespace mpcorb {

inline constexpr int kFirstPlaceYear = 1900;
inline constexpr int kLastPlaceYear = 2100;
inline constexpr std::string_view kOutsidePlaceYears =
    "no position: the time lies outside 1900-2100";

// Whether the UTC date of `time` lies in kFirstPlaceYear..kLastPlaceYear.
inline bool InPlaceYears(UtcInstant time) {
  const int year = UtcDate(time).year;
  return year >= kFirstPlaceYear && year <= kLastPlaceYear;
}

}  // namespace mpcorb
