/*
 * Turns vectors about the x axis between the ecliptic and the ICRS equator.
 */
#include "motion/ecliptic_frame.h"

#include <cmath>
#include <numbers>

namespace mpcorb {
namespace {

const double kCos = std::cos(kObliquityJ2000Arcsec / 3600.0 * std::numbers::pi / 180.0);
const double kSin = std::sin(kObliquityJ2000Arcsec / 3600.0 * std::numbers::pi / 180.0);

}  // namespace

Vector3 EclipticToIcrs(const Vector3& ecliptic) noexcept {
  return {ecliptic.x, kCos * ecliptic.y - kSin * ecliptic.z, kSin * ecliptic.y + kCos * ecliptic.z};
}

Vector3 IcrsToEcliptic(const Vector3& icrs) noexcept {
  // The transpose of the rotation above, and so its inverse: only the signs of kSin differ.
  return {icrs.x, kCos * icrs.y + kSin * icrs.z, -kSin * icrs.y + kCos * icrs.z};
}

}  // namespace mpcorb
