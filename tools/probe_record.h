#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mpcorb::probe {

// The record that the Search command finds for `typed` in the catalogue that
// `fileArgument` names, loaded as the Load command loads it. Without one, the
// line the probe's `find` prints in its place: "nothing" where there is no such
// file, "error" and the failure where it does not load, "-" where nothing is found.
struct ProbeRecord {
  std::optional<std::string> line;
  std::string missing;
};
ProbeRecord FindProbeRecord(std::string_view fileArgument, std::string_view typed);

// `value` with `decimals` decimals, a full stop before them whatever the locale.
std::string FixedText(double value, int decimals);

}  // namespace mpcorb::probe
