#include "decoding/number_text.h"

#include <charconv>

#include "text/text.h"

namespace mpcorb {
namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// The value of a base-62 character (0-9, A-Z, a-z), or -1.
int Base62Value(char c) noexcept {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 36;
  return -1;
}

constexpr std::int32_t kFirstTildeNumber = 620000;

}  // namespace

std::optional<std::int32_t> PackedNumberValue(std::string_view columns) noexcept {
  if (columns.size() != 5) return std::nullopt;
  if (columns[0] == '~') {
    std::int32_t value = 0;
    for (const char c : columns.substr(1)) {
      const int digit = Base62Value(c);
      if (digit < 0) return std::nullopt;
      value = value * 62 + digit;
    }
    return kFirstTildeNumber + value;
  }
  // The leading letter counts the ten thousands from 10 ('A') to 61 ('z').
  const int tenThousands = IsDigit(columns[0]) ? -1 : Base62Value(columns[0]);
  if (tenThousands < 0) return std::nullopt;
  std::int32_t value = tenThousands;
  for (const char c : columns.substr(1)) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

NumberTextBuffer NumberText(std::string_view line) noexcept {
  std::string_view columns = TrimmedNumberColumns(line);
  if (const auto packed = PackedNumberValue(columns)) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, *packed);
    return NumberTextBuffer(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
  }
  while (!columns.empty() && columns.front() == '0') columns.remove_prefix(1);
  return NumberTextBuffer(columns);
}

bool IsLetterLed(std::string_view numberText) noexcept {
  if (numberText.empty()) return false;
  const char first = numberText.front();
  return (first >= 'A' && first <= 'Z') || first == '_';
}

std::int32_t RecordNumber(std::string_view line) noexcept {
  return ReadNumberColumns(line).recordNumber;
}

NumberColumns ReadNumberColumns(std::string_view line) noexcept {
  const std::string_view columns = TrimmedNumberColumns(line);

  // Plain digits, the common case: at most seven of them, so the value always fits.
  std::int32_t value = 0;
  std::size_t at = 0;
  while (at < columns.size() && IsDigit(columns[at])) value = value * 10 + (columns[at++] - '0');
  if (at == columns.size()) return {columns, value};

  if (const auto packed = PackedNumberValue(columns)) return {columns, *packed};

  // Anything else reads as its NumberText does: without its leading zeros, as
  // an integer where it is one.
  std::string_view numberText = columns;
  while (!numberText.empty() && numberText.front() == '0') numberText.remove_prefix(1);
  return {columns, ReadInteger(numberText).value_or(0)};
}

}  // namespace mpcorb
