// The probe built without the window, and so without the picture: no description.
#include "tools/probe_orbit_description.h"

namespace mpcorb::probe {

std::optional<std::string> OrbitPictureDescription(std::string_view /*name*/,
                                                   const OrbitAboutCentre& /*orbit*/,
                                                   const HeliocentricState& /*state*/,
                                                   const std::array<Vector3, 8>& /*planets*/) {
  return std::nullopt;
}

}  // namespace mpcorb::probe
