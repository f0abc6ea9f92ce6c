#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace mpcorb {

// The catalogue named on the command line, from the program's arguments once
// Qt has taken its own options out of them (ProgramArguments): the first
// argument that is no option, or the one after a "--" that ends the options.
// The value of "--site" is no path. Further paths are ignored, and so are
// options the viewer does not know. Empty where no path is given.
std::optional<std::filesystem::path> CataloguePathArgument(
    std::span<const std::filesystem::path> arguments);

// The site given at start for the Position part, "--site LON,LAT,HEIGHT" or
// "--site=LON,LAT,HEIGHT", as typed (the part reads it as if typed into its
// field, and says there what is wrong with it); the last one given counts.
// Empty where none is given, or "--site" is the last argument.
std::optional<std::string> SiteArgument(std::span<const std::filesystem::path> arguments);

}  // namespace mpcorb
