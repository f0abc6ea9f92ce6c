#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "decoding/record_list.h"

// The objects a search text would lead to while it is still being typed: the
// first lines, in list order, whose names begin with it.
namespace mpcorb {

// One object offered: its line and the text that stands for it.
struct Suggestion {
  std::size_t index = 0;  // in the record list
  std::string entry;      // the readable designation ("(433) Eros"), or the Name

  bool operator==(const Suggestion&) const = default;
};

// Whether `name` begins with `prefix`, the letters A-Z without regard to case
// and every other byte as it is.
bool BeginsWithIgnoringAsciiCase(std::string_view name, std::string_view prefix) noexcept;

// A scan for the suggestions of one text that can stop and go on, so that a
// window can run it in slices between its events. A line is offered where its
// Name or its readable designation (columns 167-194) begins with the text
// (BeginsWithIgnoringAsciiCase), or its packed form (columns 1-7, trimmed)
// begins with it exactly; lines with blank number columns are passed over. It
// reads the list it was given, which must neither change nor go while it scans.
class SuggestionScan {
 public:
  static constexpr std::size_t kMostSuggestions = 10;

  // A scan of `records` for `text` (trimmed here); an empty text has no
  // suggestions and is complete at once.
  SuggestionScan(const RecordList& records, std::string_view text);

  // Visits lines until the scan is complete or `deadline` has passed (it looks
  // at the clock every few thousand lines); returns Complete().
  bool Advance(std::chrono::steady_clock::time_point deadline);
  // Visits at most `lines` lines; returns Complete().
  bool AdvanceLines(std::size_t lines);

  // Complete when it holds kMostSuggestions or has visited every line.
  bool Complete() const noexcept;
  // What it found so far, in list order.
  const std::vector<Suggestion>& Suggestions() const noexcept { return found_; }

 private:
  void Visit(std::size_t index);

  const RecordList& records_;
  std::string text_;
  char firstFolded_ = 0;  // the text's first byte, folded as the comparison folds it
  std::size_t next_ = 0;
  std::vector<Suggestion> found_;
  std::string unpacked_;
};

// Every suggestion of `text` at once.
std::vector<Suggestion> SuggestRecords(const RecordList& records, std::string_view text);

}  // namespace mpcorb
