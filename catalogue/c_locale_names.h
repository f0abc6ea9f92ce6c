#pragma once

#include <string_view>

// The C locale's case-insensitive comparison of names, which are bytes, one
// Latin-1 character a byte.
namespace mpcorb {

// `c` with its case folded as Unicode's simple case folding folds it: the capital
// letters A-Z and U+00C0-U+00DE (but U+00D7, the multiplication sign) become
// their small letters; every other character stays. (The fold of U+00B5 lies
// outside Latin-1 and no other character folds to it, so it stays too.)
constexpr char FoldedLatin1(char c) noexcept {
  const auto code = static_cast<unsigned char>(c);
  const bool capital =
      (code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7);
  return capital ? static_cast<char>(code + 32) : c;
}

// Whether `a` and `b` are equal once their case is folded, as QCollator finds
// them in the C locale.
bool CLocaleNamesEqual(std::string_view a, std::string_view b) noexcept;

}  // namespace mpcorb
