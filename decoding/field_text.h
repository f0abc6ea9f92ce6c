#pragma once

#include <cstddef>
#include <string_view>

// How the window's entry and display fields hold text, for the window and for
// the tools that print what it shows.
namespace mpcorb {

inline constexpr std::size_t kPathFieldLength = 255;
inline constexpr std::size_t kSearchFieldLength = 20;
inline constexpr std::size_t kNameFieldLength = 20;
inline constexpr std::size_t kDisplayFieldLength = 10;
// The semimajor axis fills all eleven of its columns beyond 100 AU (780.1763927).
inline constexpr std::size_t kSMAxisFieldLength = 11;

// What a field keeps of a text written into it: the text up to its first NUL,
// and no more than `maxLength` characters of that.
constexpr std::string_view FieldWrite(std::string_view text, std::size_t maxLength) noexcept {
  return text.substr(0, text.find('\0')).substr(0, maxLength);
}

// What reading a field gives: its text without the blanks (code 32) at either end.
constexpr std::string_view FieldRead(std::string_view text) noexcept {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace mpcorb
