// The probe built with the picture: the description the Orbit part gives.
#include <QString>

#include "picture/orbit_description.h"
#include "picture/orbit_scene.h"
#include "tools/probe_orbit_description.h"

namespace mpcorb::probe {

std::optional<std::string> OrbitPictureDescription(std::string_view name,
                                                   const OrbitAboutCentre& orbit,
                                                   const HeliocentricState& state,
                                                   const std::array<Vector3, 8>& planetPositionsAu) {
  if (!(orbit.elements.eccentricity < 1)) return std::string();
  const OrbitScene scene =
      MakeOrbitScene(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), orbit,
                     state.positionAu, planetPositionsAu, state.ttJulianDate);
  return OrbitDescription(scene).toStdString();
}

}  // namespace mpcorb::probe
