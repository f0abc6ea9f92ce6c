#include "decoding/number_text.h"

#include <charconv>

#include "text/text.h"

namespace mpcorb {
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
  if (at == columns.size()) return {columns, false, value};

  if (const auto packed = PackedNumberValue(columns)) return {columns, false, *packed};

  // Anything else reads as its NumberText does: without its leading zeros, a
  // designation where it is letter-led (X1B1 too, which would read as
  // hexadecimal), else an integer where it is one.
  std::string_view numberText = columns;
  while (!numberText.empty() && numberText.front() == '0') numberText.remove_prefix(1);
  if (IsLetterLed(numberText)) return {columns, true, 0};
  return {columns, false, ReadInteger(numberText).value_or(0)};
}

}  // namespace mpcorb
