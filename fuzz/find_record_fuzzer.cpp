// FindRecord over a small list and a search text: a match lies inside the list,
// a number search finds the first line with that very number wherever it lies,
// a name search passes over no line whose packed form or designation is the
// text, and every Name the window shows, and the text a chosen suggestion
// leaves in the search field, is found by a search for it, unless an earlier
// line matches it too.
//
// Input: the search text, LF, then the list's lines (cut at CR and LF).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/record_search.h"
#include "decoding/number_text.h"
#include "decoding/record_decoder.h"
#include "decoding/record_list.h"
#include "fuzz/property_check.h"
#include "text/text.h"

namespace {

using mpcorb::fuzz::Require;

constexpr std::size_t kMostLines = 64;

char LowerAscii(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The user's comparison stands in as ASCII case folding, so that a finding
// does not depend on the machine's locale.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty() && lines.size() < kMostLines) {
    const std::size_t end = text.find_first_of("\r\n");
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size > 64 * 256) return 0;
  const std::string_view input = mpcorb::fuzz::AsText(data, size);
  const std::size_t textEnd = input.find('\n');
  if (textEnd == std::string_view::npos) return 0;
  // The window hands over the field's text trimmed, never empty.
  const std::string_view searchText = mpcorb::Trim(input.substr(0, textEnd));
  if (searchText.empty()) return 0;
  const mpcorb::RecordList records =
      mpcorb::RecordList::FromLines(Lines(input.substr(textEnd + 1)));

  const mpcorb::NameComparison namesEqual = EqualIgnoringAsciiCase;
  const std::optional<std::size_t> match = mpcorb::FindRecord(records, searchText, namesEqual);
  Require(FindRecord(records, searchText, namesEqual) == match, "the same search finds the same");
  Require(!match || *match < records.size(), "the match lies inside the list");
  const std::int32_t number = mpcorb::SearchNumber(searchText);
  if (number <= 0) {
    // No line before the match holds the text as its packed form (exactly) or
    // its readable designation (in any case, unless it is the packed form
    // itself), read here the plainest way.
    for (std::size_t i = 0; i < match.value_or(records.size()); ++i) {
      const std::string_view line = records[i];
      const std::string_view packed = mpcorb::Trim(mpcorb::Columns(line, 1, 7));
      if (packed.empty()) continue;
      Require(packed != searchText, "an earlier packed form matches", line);
      const std::string_view readable = mpcorb::Trim(mpcorb::Columns(line, 167, 28));
      Require(readable == packed || !EqualIgnoringAsciiCase(readable, searchText),
              "an earlier readable designation matches", line);
    }
  }
  // The Name of every record, as the window shows it, finds that record or an
  // earlier one; a Name that reads as a number searches by number instead.
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (mpcorb::Trim(mpcorb::Columns(records[i], 1, 7)).empty()) continue;
    const std::string name = mpcorb::DecodeLine(records[i]).name;
    if (name.empty() || mpcorb::SearchNumber(name) > 0) continue;
    Require(mpcorb::Trim(name) == name, "a Name is trimmed", name);
    const std::optional<std::size_t> found = mpcorb::FindRecord(records, name, namesEqual);
    Require(found && *found <= i, "a record is found by the Name it shows", records[i]);
  }
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (mpcorb::Trim(mpcorb::Columns(records[i], 1, 7)).empty()) continue;
    const std::string text = mpcorb::RefindingText(records[i], 20);
    Require(text.size() <= 20, "a search text fits the field", text);
    // A line that is not numbered but whose every text reads as a number
    // (packed form X00110, no names) is found by no text at all.
    if (mpcorb::SearchNumber(text) > 0 && mpcorb::RecordNumber(records[i]) <= 0) continue;
    const std::optional<std::size_t> found = mpcorb::FindRecord(records, text, namesEqual);
    Require(found && *found <= i, "a record is found by the text it leaves", records[i]);
  }
  if (number > 0) {
    if (match) {
      Require(mpcorb::RecordNumber(records[*match]) == number,
              "a number search finds only a line of that number", records[*match]);
    }
    for (std::size_t i = 0; i < match.value_or(records.size()); ++i) {
      Require(mpcorb::RecordNumber(records[i]) != number,
              "a number search passes over no line of that number", records[i]);
    }
  }
  return 0;
}
