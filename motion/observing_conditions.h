#pragma once

#include <optional>

#include "motion/constellation.h"
#include "motion/site.h"
#include "motion/sky_place.h"
#include "motion/sun_and_moon.h"
#include "motion/utc_time.h"

namespace mpcorb {

// What an observer reads beside an object's place: where on the sky it stands,
// on which side of the Sun, how dark the sky is at the site, and the Moon.
struct ObservingConditions {
  const ConstellationName* constellation = nullptr;  // of the place's RA and Dec
  // East of the Sun (greater ecliptic longitude: the evening sky) or west.
  bool eastOfSun = false;
  std::optional<double> sunAltitudeDeg;  // with a site
  std::optional<Twilight> twilight;      // with a site
  // The angle between the object and the Moon, from the site where one is given.
  double moonAngleDeg = 0, moonIlluminatedFraction = 0;
};

// For a place SkyPlaceAt gave at `time` (so a time it serves).
ObservingConditions ObservingConditionsAt(UtcInstant time, const SkyPlace& place,
                                          const std::optional<Site>& site);

}  // namespace mpcorb
