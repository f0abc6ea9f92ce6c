#pragma once

#include <filesystem>
#include <optional>
#include <span>

namespace mpcorb {

// The catalogue named on the command line, from the program's arguments once
// Qt has taken its own options out of them (ProgramArguments): the first
// argument that is no option, or the one after a "--" that ends the options.
// Further paths are ignored, and so are options the viewer does not know.
// Empty where no path is given.
std::optional<std::filesystem::path> CataloguePathArgument(
    std::span<const std::filesystem::path> arguments);

}  // namespace mpcorb
