#pragma once

#include <cstddef>
#include <string_view>

// The one case rule of names: which bytes (Latin-1 characters) are the same
// letter without regard to case. Catalogue names are Latin-script names and
// designations, not words of the user's language, so the rule holds in every
// locale: under tr_TR "IRIS" is "iris", whatever the Turkish dotted and
// dotless i would make of it. The name comparison of every locale applies it
// before the locale's own rules, the C locale's comparison is it, and the
// suggestions test "begins with" by it, so that a list offers only what a
// search then finds.
namespace mpcorb {

// `c` with its case folded as Unicode's simple case folding folds it within
// Latin-1: the capital letters A-Z and U+00C0-U+00DE (but U+00D7, the
// multiplication sign) become their small letters; every other character
// stays. (The folds of U+00B5 and U+00FF lie outside Latin-1, and no other
// character folds to them, so they stay too.)
constexpr char FoldedCase(char c) noexcept {
  const auto code = static_cast<unsigned char>(c);
  const bool capital =
      (code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7);
  return capital ? static_cast<char>(code + 32) : c;
}

// Whether `text` begins with `prefix`, byte for byte once both are folded.
constexpr bool BeginsWithFolded(std::string_view text, std::string_view prefix) noexcept {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (FoldedCase(text[i]) != FoldedCase(prefix[i])) return false;
  }
  return true;
}

// Whether `a` and `b` are the same text once folded.
constexpr bool EqualFolded(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && BeginsWithFolded(a, b);
}

static_assert(FoldedCase('I') == 'i' && FoldedCase('\xC9') == '\xE9');
static_assert(FoldedCase('\xD7') == '\xD7' && FoldedCase('i') == 'i');

}  // namespace mpcorb
