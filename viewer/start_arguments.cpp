#include "viewer/start_arguments.h"

#include <string_view>

namespace mpcorb {

std::optional<std::filesystem::path> CataloguePathArgument(std::span<const char* const> arguments) {
  bool optionsEnded = false;
  // The first argument is the program's own name.
  for (const std::string_view argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (optionsEnded || !argument.starts_with('-')) {
      return std::filesystem::path(argument);
    }
  }
  return std::nullopt;
}

}  // namespace mpcorb
