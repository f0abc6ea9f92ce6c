#pragma once

#include <filesystem>
#include <optional>

#include "decoding/record_list.h"

namespace mpcorb::probe {

// The catalogue at `path`, loaded as the Load command loads it; where it is no
// file, or does not load, none, the line that says so ("nothing", or "error"
// and the failure) written to standard output.
std::optional<RecordList> LoadOrSay(const std::filesystem::path& path);

}  // namespace mpcorb::probe
