#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "motion/site.h"

namespace mpcorb {

// A site as it is typed, in one of three forms:
//   "LON,LAT,HEIGHT"          degrees east, degrees north, metres: "11.57,48.14,520";
//   "48.14N 11.57E 520m"      degrees with N, S, E or W, latitude and longitude
//                             in either order, the height in metres (its "m" and
//                             the height itself may be left out: 0 m);
//   "48 08 24N 11°34'12\"E"   the same with minutes and seconds, separated by
//                             blanks or marked with ° (UTF-8), d, ', m, " or s.
// Longitudes -180..360 (E) or 0..180 (E, W), latitudes 0..90 with N or S or
// -90..90, heights -500..10000 m. No site for any other text: the reason says
// what is wrong, as a sentence to show beside the field.
struct SiteReading {
  std::optional<Site> site;
  std::string reason;
};
SiteReading ReadSite(std::string_view text);

}  // namespace mpcorb
