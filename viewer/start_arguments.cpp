#include "viewer/start_arguments.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace mpcorb {
namespace {

// The option and its value in one argument, "--site=..."; the value apart,
// in the argument that follows.
constexpr std::string_view kSiteOption = "--site";

template <typename Text>
bool IsSiteOption(const Text& text) {
  return text.size() == kSiteOption.size() &&
         std::equal(text.begin(), text.end(), kSiteOption.begin());
}

template <typename Text>
bool IsSiteWithValue(const Text& text) {
  return text.size() > kSiteOption.size() && text[kSiteOption.size()] == '=' &&
         std::equal(kSiteOption.begin(), kSiteOption.end(), text.begin());
}

}  // namespace

std::optional<std::filesystem::path> CataloguePathArgument(
    std::span<const std::filesystem::path> arguments) {
  bool optionsEnded = false;
  bool siteValueNext = false;
  // The first argument is the program's own name.
  for (const std::filesystem::path& argument : arguments.subspan(arguments.empty() ? 0 : 1)) {
    const auto& text = argument.native();
    if (std::exchange(siteValueNext, false)) continue;
    if (!optionsEnded && text.size() == 2 && text[0] == '-' && text[1] == '-') {
      optionsEnded = true;
    } else if (!optionsEnded && IsSiteOption(text)) {
      siteValueNext = true;
    } else if (optionsEnded || text.empty() || text[0] != '-') {
      return argument;
    }
  }
  return std::nullopt;
}

std::optional<std::string> SiteArgument(std::span<const std::filesystem::path> arguments) {
  std::optional<std::string> site;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const auto& text = arguments[i].native();
    if (text.size() == 2 && text[0] == '-' && text[1] == '-') break;
    if (IsSiteOption(text) && i + 1 < arguments.size()) {
      site = arguments[++i].string();
    } else if (IsSiteWithValue(text)) {
      site = arguments[i].string().substr(kSiteOption.size() + 1);
    }
  }
  return site;
}

}  // namespace mpcorb
