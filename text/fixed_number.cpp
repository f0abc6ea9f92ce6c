#include "text/fixed_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "text/text.h"

namespace mpcorb {
namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr std::uint64_t kExactIntegers = std::uint64_t{1} << 53;

std::optional<double> ReadWithLibrary(std::string_view text) noexcept {
  const char* const last = text.data() + text.size();
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != last || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

// The columns hold a few digits each: their digits as an integer, exact in a
// double, divided by an exact power of ten is one correctly rounded division,
// the same double the library's reading gives. Longer texts go to the library.
std::optional<double> ReadFixedNumber(std::string_view text) noexcept {
  text = Trim(text);
  std::size_t at = 0;
  const bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  std::uint64_t digits = 0;
  std::size_t digitCount = 0;
  std::size_t decimals = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && !point) {
      point = true;
    } else if (IsDigit(c)) {
      if (digitCount == 16) return ReadWithLibrary(text);
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      ++digitCount;
      if (point) ++decimals;
    } else {
      return ReadWithLibrary(text);
    }
  }
  if (digitCount == 0) return std::nullopt;
  if (digits >= kExactIntegers) return ReadWithLibrary(text);
  const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[decimals];
  return negative ? -magnitude : magnitude;
}

}  // namespace mpcorb
