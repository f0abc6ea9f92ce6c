#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "decoding/text.h"

// The two columns a search reads from every line, read in place. They give what
// TrimmedNumberColumns, RecordNumber and TrimmedNameColumns give, but a search
// visits 1.5 million lines, so they are inline and read the common number forms
// (00433, A0345, ~0000) without building the NumberText and reading it back.
namespace mpcorb::search {

constexpr bool IsTrimmed(char c) noexcept { return static_cast<unsigned char>(c) <= 32; }
constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// Columns a, length n, trimmed.
constexpr std::string_view TrimmedColumns(std::string_view line, std::size_t start,
                                          std::size_t length) noexcept {
  if (line.size() < start) return {};
  std::size_t begin = start - 1;
  std::size_t end = line.size() - begin < length ? line.size() : begin + length;
  while (begin < end && IsTrimmed(line[begin])) ++begin;
  while (end > begin && IsTrimmed(line[end - 1])) --end;
  return line.substr(begin, end - begin);
}

// The value of a base-62 character (0-9, A-Z, a-z), or -1.
constexpr int Base62Value(char c) noexcept {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 36;
  return -1;
}

// The MPC's packed numbers, A0345 = 100345 and ~0000 = 620000; -1 for any other text.
constexpr std::int32_t PackedNumber(std::string_view columns) noexcept {
  if (columns.size() != 5) return -1;
  std::int32_t value = 0;
  if (columns[0] == '~') {
    for (std::size_t i = 1; i < 5; ++i) {
      const int digit = Base62Value(columns[i]);
      if (digit < 0) return -1;
      value = value * 62 + digit;
    }
    return 620000 + value;
  }
  value = IsDigit(columns[0]) ? -1 : Base62Value(columns[0]);  // ten thousands, 10 to 61
  if (value < 0) return -1;
  for (std::size_t i = 1; i < 5; ++i) {
    if (!IsDigit(columns[i])) return -1;
    value = value * 10 + (columns[i] - '0');
  }
  return value;
}

struct NumberColumns {
  std::string_view trimmed;       // TrimmedNumberColumns of the line
  std::int32_t recordNumber = 0;  // RecordNumber of the line
};

constexpr NumberColumns ReadNumberColumns(std::string_view line) noexcept {
  const std::string_view columns = TrimmedColumns(line, 1, 7);

  // Plain digits: at most seven of them, so the value always fits.
  std::int32_t value = 0;
  std::size_t at = 0;
  while (at < columns.size() && IsDigit(columns[at])) value = value * 10 + (columns[at++] - '0');
  if (at == columns.size()) return {columns, value};

  if (const std::int32_t packed = PackedNumber(columns); packed >= 0) return {columns, packed};

  // Anything else reads as its NumberText does: without its leading zeros, as an
  // integer where it is one. No other character can begin an integer.
  const std::string_view numberText = columns.substr(columns.find_first_not_of('0'));
  const char first = numberText.front();
  const bool mayBeInteger = first == ' ' || first == '+' || first == '-' || IsDigit(first) ||
                            first == '$' || first == 'x' || first == 'X';
  return {columns, mayBeInteger ? ReadInteger(numberText).value_or(0) : 0};
}

// Whether UnpackDesignation gives `trimmedName` back as it is: a name that begins
// with 'A' to 'H', '1' or '2' is already readable (most are, such as 2007 TA).
constexpr bool IsReadableAsItStands(std::string_view trimmedName) noexcept {
  if (trimmedName.empty()) return false;
  const char first = trimmedName.front();
  return (first >= 'A' && first <= 'H') || first == '1' || first == '2';
}

// TrimmedNameColumns of the line: columns 175-194, trimmed.
constexpr std::string_view NameColumns(std::string_view line) noexcept {
  return TrimmedColumns(line, 175, 20);
}

}  // namespace mpcorb::search
