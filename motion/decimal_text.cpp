/*
 * Reads a whole text as one finite decimal number, or gives no value.
 */
#include "motion/decimal_text.h"

#include <charconv>
#include <cmath>

namespace mpcorb {

std::optional<double> ReadDecimal(std::string_view text) noexcept {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // std::from_chars takes no '+'; after one it would take a '-'.
  if (text.starts_with('+')) {
    // A lone "+" leaves an empty text, which the check below rejects.
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use and accepts "inf" and "nan", hence all
  // three tests.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

}  // namespace mpcorb
