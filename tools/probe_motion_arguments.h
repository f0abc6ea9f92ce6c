#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "motion/object_motion.h"
#include "motion/site_text.h"
#include "motion/sky_place.h"

namespace mpcorb::probe {

// The options before FILE of the `position` and `orbit` verbs, and what follows them.
struct MotionArguments {
  MotionModel model = MotionModel::kWithPlanets;
  std::optional<Site> site;
  std::span<const std::string_view> rest;  // FILE TEXT TIME...
};
// No value, with the message for standard error in `failure`, for an unknown
// option, a site that ReadSite refuses, or `--site` where `siteAllowed` is false.
std::optional<MotionArguments> ReadMotionArguments(std::span<const std::string_view> arguments,
                                                   bool siteAllowed, std::string_view& failure);

// The reason given where a TIME argument is no time.
inline constexpr std::string_view kNotATime = "no position: the text is not a time";

}  // namespace mpcorb::probe
