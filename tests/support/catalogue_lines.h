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

// An object's line as the MPC lays it out: `number` in columns 1-7, an orbit,
// and `name` from column 175 (the MPC writes a blank there and the name from
// 176 on; the readers trim the columns either way), blank to column 202.
inline std::string ObjectLine(std::string_view number, std::string_view name) {
  std::string head(number);
  head.resize(7, ' ');
  head +=
      " 17.82  0.15 K077Q  12.90817  301.04466    5.18329    3.71150  0.2133706  0.29853142"
      "   2.2170911";
  std::string line = CatalogueLine(head, name);
  line.resize(202, ' ');
  return line;
}

// The same line with `designation` from column 167 on, as the MPC writes its
// readable designation: "   (433) Eros", the number's closing parenthesis in
// column 174.
inline std::string DesignatedLine(std::string_view number, std::string_view designation) {
  std::string line = ObjectLine(number, "");
  line.resize(166, ' ');
  line += designation;
  line.resize(202, ' ');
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
