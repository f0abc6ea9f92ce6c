#pragma once

#include "motion/utc_time.h"

namespace mpcorb {

// The years a place is served for: those of ERFA's Earth (eraEpv00).
inline constexpr int kFirstPlaceYear = 1900;
inline constexpr int kLastPlaceYear = 2100;

inline bool InPlaceYears(UtcInstant time) {
  const int year = UtcDate(time).year;
  return year >= kFirstPlaceYear && year <= kLastPlaceYear;
}

}  // namespace mpcorb
