#pragma once

#include "motion/vector3.h"

// The ecliptic J2000 of the MPC and JPL and the ICRS equator: one rotation
// about x by the obliquity 84381.448", as the MPC and JPL define the frame
// (not ERFA's obl06 or ecm06, which model the moving ecliptic).
namespace mpcorb {

inline constexpr double kObliquityJ2000Arcsec = 84381.448;

Vector3 EclipticToIcrs(const Vector3& ecliptic) noexcept;
Vector3 IcrsToEcliptic(const Vector3& icrs) noexcept;

}  // namespace mpcorb
