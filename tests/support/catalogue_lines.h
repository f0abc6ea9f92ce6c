#pragma once

#include <string>
#include <string_view>

// What several test suites build catalogue lines and compare names with.
namespace mpcorb::testing {

// A catalogue line laid out as the MPC writes it: `head` from position 1 (the
// number columns and the orbital elements), blanks up to position 174, and
// `name` from position 175.
inline std::string CatalogueLine(std::string_view head, std::string_view name) {
  std::string line(head);
  line.resize(174, ' ');
  line += name;
  return line;
}

// Letters compared without regard to case, everything else byte for byte: the
// search's own rules tested apart from the locale's comparison.
inline bool AsciiCaseInsensitiveEqual(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace mpcorb::testing
