#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The text helpers every decoding routine is built from. Texts are bytes, one
// character a byte; none of these allocates, throws or keeps state.
namespace mpcorb {

// Texts of the decoding routines hold at most this many characters; a longer
// result is cut to its first kMaxTextLength.
inline constexpr std::size_t kMaxTextLength = 255;

// The part of `line` that starts at the 1-based position `start` and holds up
// to `length` characters: shorter where the line ends earlier, empty where the
// line is shorter than `start`. `start` 0 is treated as 1.
// Inline, as the search reads columns of every line of a catalogue.
constexpr std::string_view Columns(std::string_view line, std::size_t start,
                                   std::size_t length) noexcept {
  const std::size_t offset = start == 0 ? 0 : start - 1;
  if (offset >= line.size()) return {};
  return line.substr(offset, length);
}

constexpr bool IsTrimmedAway(char c) noexcept { return static_cast<unsigned char>(c) <= 32; }

constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// `text` without every leading and trailing character of code 32 or below
// (blanks and control characters). Characters inside it, and those above 127, stay.
constexpr std::string_view Trim(std::string_view text) noexcept {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsTrimmedAway(text[begin])) ++begin;
  while (end > begin && IsTrimmedAway(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Reads a signed 32-bit integer. Blanks (code 32) at the start are skipped; then
// come either an optional '+' or '-' and decimal digits, or one of the prefixes
// "$", "x", "X", "0x", "0X" and hexadecimal digits (either case). Nothing may
// follow, and the value must lie in the signed 32-bit range (so "$7FFFFFFF" is
// the largest hexadecimal text). Returns no value for any other text, the empty
// text included.
std::optional<std::int32_t> ReadInteger(std::string_view text) noexcept;

}  // namespace mpcorb
