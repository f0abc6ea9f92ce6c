#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "motion/barycentric_orbit.h"
#include "motion/orbital_elements.h"
#include "motion/vector3.h"

namespace mpcorb::probe {

// The orbit picture's description of `name` on `orbit` at `state` among the
// planets at `planetPositionsAu`, in UTF-8 with a point for the decimals; empty
// where the orbit is not elliptic and no picture is drawn; none where the probe
// is built without the picture.
std::optional<std::string> OrbitPictureDescription(std::string_view name,
                                                   const OrbitAboutCentre& orbit,
                                                   const HeliocentricState& state,
                                                   const std::array<Vector3, 8>& planetPositionsAu);

}  // namespace mpcorb::probe
