#pragma once

namespace mpcorb {

// A place on the Earth from which the sky is seen.
struct Site {
  double longitudeDeg = 0, latitudeDeg = 0, heightM = 0;  // east, north (geodetic, WGS84), metres
};

}  // namespace mpcorb
