#include "motion/sky_place.h"

namespace mpcorb {

std::optional<Site> ReadSite(std::string_view) { return std::nullopt; }

PlaceAt SkyPlaceAt(ObjectMotion&, UtcInstant, const std::optional<Site>&) { return {}; }

RiseTransitSet RiseTransitSetOn(ObjectMotion&, UtcInstant, const Site&) { return {}; }

}  // namespace mpcorb
