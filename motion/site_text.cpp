#include "motion/site_text.h"

#include <charconv>
#include <cmath>

namespace mpcorb {
namespace {

std::optional<double> ReadNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    // from_chars would take the sign of "+-10" that follows.
    if (text.starts_with('-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<Site> ReadSite(std::string_view text) {
  const std::size_t first = text.find(',');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find(',', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto longitude = ReadNumber(text.substr(0, first));
  const auto latitude = ReadNumber(text.substr(first + 1, second - first - 1));
  const auto height = ReadNumber(text.substr(second + 1));
  if (!longitude || !latitude || !height) return std::nullopt;
  if (*longitude < -180 || *longitude > 360 || *latitude < -90 || *latitude > 90 ||
      *height < -500 || *height > 10000)
    return std::nullopt;
  return Site{*longitude, *latitude, *height};
}

}  // namespace mpcorb
