#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mpcorb {

inline constexpr std::size_t kConstellationCount = 88;

struct ConstellationName {
  std::string_view abbreviation, name;  // "UMa", "Ursa Major"; UTF-8
};
// In the order of their abbreviations.
extern const std::array<ConstellationName, kConstellationCount> kConstellationNames;

// One zone of the boundary table, in the mean equator and equinox of B1875: the
// points from raLowHours (inclusive) to raHighHours and north of decLowDeg
// belong to the constellation `name` (an index into kConstellationNames)
// unless an earlier zone holds them. The zones run from the north pole south.
struct ConstellationZone {
  double raLowHours, raHighHours, decLowDeg;
  std::uint8_t name;
};
extern const std::array<ConstellationZone, 357> kConstellationZones;

}  // namespace mpcorb
