#include "viewer/start_arguments.h"

namespace mpcorb {

std::optional<std::filesystem::path> CataloguePathArgument(
    std::span<const std::filesystem::path> arguments) {
  bool optionsEnded = false;
  // The first argument is the program's own name.
  for (const std::filesystem::path& argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
    const auto& text = argument.native();
    if (!optionsEnded && text.size() == 2 && text[0] == '-' && text[1] == '-') {
      optionsEnded = true;
    } else if (optionsEnded || text.empty() || text[0] != '-') {
      return argument;
    }
  }
  return std::nullopt;
}

}  // namespace mpcorb
