#include "tools/probe_motion_arguments.h"

namespace mpcorb::probe {

std::optional<MotionArguments> ReadMotionArguments(std::span<const std::string_view> arguments,
                                                   bool siteAllowed, std::string_view& failure) {
  MotionArguments read;
  while (!arguments.empty() && arguments.front().starts_with("--")) {
    const std::string_view option = arguments.front();
    if (option == "--two-body") {
      read.model = MotionModel::kTwoBody;
      arguments = arguments.subspan(1);
    } else if (option == "--site" && siteAllowed && arguments.size() >= 2) {
      read.site = ReadSite(arguments[1]).site;
      if (!read.site) {
        failure =
            "the site is not LON,LAT,HEIGHT or like 48.14N 11.57E 520m, within -180..360, "
            "-90..90, -500..10000 m\n";
        return std::nullopt;
      }
      arguments = arguments.subspan(2);
    } else {
      failure = {};
      return std::nullopt;
    }
  }
  read.rest = arguments;
  return read;
}

}  // namespace mpcorb::probe
