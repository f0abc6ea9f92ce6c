#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decoding/record_list.h"
#include "motion/sky_place.h"
#include "motion/sweep_elements.h"
#include "motion/utc_time.h"
#include "selection/catalogue_sky.h"
#include "selection/conditions.h"
#include "selection/field.h"
#include "selection/near_field.h"

// The fields of every record's place in the sky at one time, from a site or
// from the Earth's centre, by two-body motion from the record's epoch (the
// sweep of the motion layer):
//   V, ra, dec (degrees), delta, r (au), elong, phase, alt, az (degrees),
//   motion (arc seconds an hour)
// With a site ra, dec and delta are the site's astrometric place; alt and az
// have no value without one. A record that cannot be placed (e >= 1, blank
// columns) has no value in any of them. With a site, too, the fields of the
// night of the time (see NightOf):
//   maxalt (degrees), the highest altitude at which the object stands while
//   the Sun is below -18 degrees, and best, the UTC time of it
// which the condition dark:ALT (maxalt:ALT..) chooses by.
namespace mpcorb {

// The names of the sky's fields, in their order.
inline constexpr const char* kSkyFieldNames[] = {"V",     "ra",    "dec", "delta", "r",
                                                 "elong", "phase", "alt", "az",    "motion"};
inline constexpr const char* kNightFieldNames[] = {"maxalt", "best"};

// The night of `time` from a site: the 24 hours from the local mean noon (by
// the site's longitude) before `time`, sampled every kNightStepMinutes; an
// object above an altitude for 30 minutes of darkness stands above it at two
// of the samples at least. The samples at which the Sun is below -18 degrees
// are the dark ones.
inline constexpr double kNightStepMinutes = 10;
inline constexpr double kDarkSunAltitudeDeg = -18;
std::vector<UtcInstant> NightSamples(UtcInstant time, const Site& site);

// The condition dark:ALT as the range condition on maxalt it stands for
// ("maxalt:ALT.."); no value for a text that is not dark:, the error for one
// whose ALT is not a number within -90..90.
Reading<std::string> DarkAsRange(std::string_view condition);

// ElementFields' fields and the sky's at `time` from `site`. For a time
// outside the years of the sweep `reason` says so ("no position: the time lies
// outside 1900-2100") and the sky's fields have no value: a list refuses such
// a time once, not per object.
struct FieldsWithSky {
  FieldRegistry fields;
  std::string reason;
};
// With `near`, the field "near" too (see near_field.h), by `nearModel`; with
// the planets, ra and dec are then the integrated places of its candidates.
FieldsWithSky FieldsAt(CatalogueSky& sky, UtcInstant time, const std::optional<Site>& site,
                       const std::optional<NearPlace>& near = std::nullopt,
                       MotionModel nearModel = MotionModel::kWithPlanets);

// Whether `field` is one of the sky's.
bool IsSkyField(const ObjectField& field);

}  // namespace mpcorb
