#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "astronomy/epoch.h"
#include "decoding/record_list.h"
#include "fuzz/property_check.h"
#include "text/text.h"

// The line rules written the plainest way, byte by byte, as the reference the
// fast splitter is checked against.
namespace mpcorb::fuzz {

// Where the next `c` at or after `from` is, or the end of `text`. The search
// runs in the C library, which the fuzzer does not trace: a 64 KiB line costs
// no more than a short one.
inline std::size_t Next(std::string_view text, char c, std::size_t from) noexcept {
  const void* found = std::memchr(text.data() + from, c, text.size() - from);
  return found == nullptr ? text.size() : static_cast<const char*>(found) - text.data();
}

// Where the first line of `text` starts: after a UTF-8 byte order mark that
// begins it.
inline std::size_t FirstLineStart(std::string_view text) noexcept {
  return text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
}

// The lines of `bytes`: the text ends at the first NUL; a line ends at CR LF,
// a lone CR or LF; a break at the very end adds no empty line; a byte order
// mark at the very start is no part of the first line.
inline std::vector<std::string_view> ReferenceLines(std::string_view bytes) {
  const std::string_view text = bytes.substr(0, Next(bytes, '\0', 0));
  std::vector<std::string_view> lines;
  std::size_t start = FirstLineStart(text);
  std::size_t cr = Next(text, '\r', 0);
  std::size_t lf = Next(text, '\n', 0);
  while (start < text.size()) {
    const std::size_t end = std::min(cr, lf);
    lines.push_back(text.substr(start, end - start));
    if (end == text.size()) break;
    // CR LF is one break.
    const bool crLf = end == cr && end + 1 < text.size() && text[end + 1] == '\n';
    start = end + (crLf ? 2 : 1);
    if (cr < start) cr = Next(text, '\r', start);
    if (lf < start) lf = Next(text, '\n', start);
  }
  return lines;
}

// Where the header drop keeps the lines from: the first line that begins with
// "00001"; where no line does, the first record line (number columns not blank,
// an epoch that gives an Osc Date); lines.size() where there is neither.
// `Lines` is a RecordList or a vector of lines.
template <typename Lines>
std::size_t ReferenceFirstRecord(const Lines& lines) {
  std::size_t first = 0;
  while (first < lines.size() && !lines[first].starts_with("00001")) ++first;
  if (first < lines.size()) return first;
  const auto isRecord = [](std::string_view line) {
    return !Trim(Columns(line, 1, 7)).empty() && !UnpackEpoch(Columns(line, 21, 5)).empty();
  };
  first = 0;
  while (first < lines.size() && !isRecord(lines[first])) ++first;
  return first;
}

// The reference lines from the first record on, as the header drop keeps them.
inline std::vector<std::string_view> ReferenceRecords(std::string_view bytes) {
  std::vector<std::string_view> lines = ReferenceLines(bytes);
  const std::size_t first = ReferenceFirstRecord(lines);
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
  return lines;
}

inline void RequireSameLines(const RecordList& lines,
                             const std::vector<std::string_view>& expected, const char* property) {
  Require(lines.size() == expected.size(), property, "the number of lines differs");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    Require(lines[i] == expected[i], property, lines[i]);
  }
}

}  // namespace mpcorb::fuzz
