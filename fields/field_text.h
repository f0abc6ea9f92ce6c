#pragma once

#include <cstddef>
#include <string_view>

// How the window's entry and display fields hold text: in the window, over its
// own characters, and in the tools that print what it shows, over catalogue
// bytes. The lengths are those of the field table (viewer/field_table.h).
namespace mpcorb {
namespace field_text_detail {

template <typename Char>
constexpr std::basic_string_view<Char> Write(std::basic_string_view<Char> text,
                                             std::size_t maxLength) noexcept {
  return text.substr(0, text.find(Char{0})).substr(0, maxLength);
}

template <typename Char>
constexpr std::basic_string_view<Char> Read(std::basic_string_view<Char> text) noexcept {
  while (!text.empty() && text.front() == Char{' '}) text.remove_prefix(1);
  while (!text.empty() && text.back() == Char{' '}) text.remove_suffix(1);
  return text;
}

}  // namespace field_text_detail

// What a field keeps of a text written into it: the text up to its first NUL,
// and no more than `maxLength` characters of that.
constexpr std::string_view FieldWrite(std::string_view text, std::size_t maxLength) noexcept {
  return field_text_detail::Write(text, maxLength);
}
constexpr std::u16string_view FieldWrite(std::u16string_view text,
                                         std::size_t maxLength) noexcept {
  return field_text_detail::Write(text, maxLength);
}

// What reading a field gives: its text without the blanks (code 32) at either end.
constexpr std::string_view FieldRead(std::string_view text) noexcept {
  return field_text_detail::Read(text);
}
constexpr std::u16string_view FieldRead(std::u16string_view text) noexcept {
  return field_text_detail::Read(text);
}

}  // namespace mpcorb
