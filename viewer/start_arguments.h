#pragma once

#include <filesystem>
#include <optional>
#include <span>

namespace mpcorb {

// The catalogue named on the command line, from the program's arguments once
// Qt has taken its own options out of them (argv after QApplication): the
// first argument that is no option, or the one after a "--" that ends the
// options. Further paths are ignored, and so are options the viewer does not
// know. The path holds the argument's bytes as the system gave them, a name
// that is no UTF-8 included. Empty where no path is given.
std::optional<std::filesystem::path> CataloguePathArgument(std::span<const char* const> arguments);

}  // namespace mpcorb
