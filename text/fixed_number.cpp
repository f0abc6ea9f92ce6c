#include "text/fixed_number.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

#include "text/text.h"

namespace mpcorb {
namespace {

std::optional<double> ReadWithLibrary(std::string_view text) noexcept {
  const char* const last = text.data() + text.size();
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != last || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Digits from `at` on, into `value`; returns where they end.
const char* AddDigits(const char* at, const char* end, std::uint64_t& value) noexcept {
  while (at < end && static_cast<unsigned>(*at - '0') < 10) {
    value = value * 10 + static_cast<unsigned>(*at - '0');
    ++at;
  }
  return at;
}

}  // namespace

// The columns hold a few digits each: their digits as an integer, exact in a
// double, divided by an exact power of ten is one correctly rounded division,
// the same double the library's reading gives. Longer texts go to the library.
std::optional<double> ReadFixedNumber(std::string_view text) noexcept {
  text = Trim(text);
  const char* const end = text.data() + text.size();
  const char* at = text.data();
  const bool negative = at < end && *at == '-';
  at += negative;
  std::uint64_t digits = 0;
  const char* const whole = at;
  at = AddDigits(at, end, digits);
  std::size_t count = static_cast<std::size_t>(at - whole);
  std::size_t decimals = 0;
  if (at < end && *at == '.') {
    const char* const fraction = ++at;
    at = AddDigits(at, end, digits);
    decimals = static_cast<std::size_t>(at - fraction);
    count += decimals;
  }
  if (at != end) return ReadWithLibrary(text);
  if (count == 0) return std::nullopt;
  if (count > 15) return ReadWithLibrary(text);
  const double magnitude = static_cast<double>(digits) / kExactPowersOfTen[decimals];
  return negative ? -magnitude : magnitude;
}

}  // namespace mpcorb
