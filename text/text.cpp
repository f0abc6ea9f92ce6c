#include "text/text.h"

#include <limits>

namespace mpcorb {
namespace {

// The value of a hexadecimal digit, or -1.
int HexDigitValue(char c) noexcept {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads digits of `base` that make up all of `digits`, as a magnitude of at most `limit`.
std::optional<std::int64_t> ReadMagnitude(std::string_view digits, int base, std::int64_t limit) noexcept {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) {
    const int digit = base == 10 ? (IsDigit(c) ? c - '0' : -1) : HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > limit) return std::nullopt;  // also keeps the next step from overflowing
  }
  return value;
}

}  // namespace

std::optional<std::int32_t> ReadInteger(std::string_view text) noexcept {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);

  // The hexadecimal prefixes "0x", "0X", "$", "x" and "X", told apart by their
  // first characters: every unnumbered line of a name search comes here.
  std::size_t hexPrefix = 0;
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    hexPrefix = 1;
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    hexPrefix = 2;
  }
  if (hexPrefix > 0) {
    const auto value = ReadMagnitude(text.substr(hexPrefix), 16, kMax);
    if (!value) return std::nullopt;
    return static_cast<std::int32_t>(*value);
  }

  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const auto value = ReadMagnitude(text, 10, negative ? kMax + 1 : kMax);
  if (!value) return std::nullopt;
  return static_cast<std::int32_t>(negative ? -*value : *value);
}

}  // namespace mpcorb
