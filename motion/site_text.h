#pragma once

#include <optional>
#include <string_view>

#include "motion/site.h"

namespace mpcorb {

// "LON,LAT,HEIGHT" (degrees east, degrees north, metres); no value outside
// -180..360, -90..90, -500..10000 m or for a text that is not three numbers.
std::optional<Site> ReadSite(std::string_view text);

}  // namespace mpcorb
