#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "decoding/record_list.h"

// The objects a search text would lead to while it is still being typed: the
// object a number search for it finds, then the first lines, in list order,
// whose names begin with it.
namespace mpcorb {

// One object offered: its line, the text that stands for it in the list, and
// the text that finds it again when the user chooses it.
struct Suggestion {
  std::size_t index = 0;   // in the record list
  std::string entry;       // the readable designation ("(433) Eros"), or the Name, or
                           // the packed form where neither has text
  std::string searchText;  // RefindingText of the line, for a field of kSearchTextLength

  bool operator==(const Suggestion&) const = default;
};

// A scan for the suggestions of one text that can stop and go on, so that a
// window can run it in slices between its events. Where the text is one that
// Search reads as a number (SearchNumber), the line a number search finds
// (the first whose record number it is) comes first. Then a line is offered where its Name or its readable
// designation begins with the text by the names' case rule
// (BeginsWithFolded), or its packed form begins with it exactly
// (ReadSearchedTexts says which texts these are); no line is offered twice,
// and lines with blank number columns are passed over. So an object offered
// for a text as long as its Name or designation is found by Search with that
// text. It reads the list it was given, which must neither change nor go
// while it scans.
class SuggestionScan {
 public:
  static constexpr std::size_t kMostSuggestions = 10;
  // What the search field holds: a Suggestion's searchText fits it.
  static constexpr std::size_t kSearchTextLength = 20;

  // A scan of `records` for `text` (trimmed here); an empty text has no
  // suggestions and is complete at once.
  SuggestionScan(const RecordList& records, std::string_view text);

  // Visits lines until the scan is complete or `deadline` has passed (it looks
  // at the clock every few thousand lines); returns Complete().
  bool Advance(std::chrono::steady_clock::time_point deadline);
  // Visits at most `lines` lines; returns Complete().
  bool AdvanceLines(std::size_t lines);

  // Complete when it holds kMostSuggestions, the number's line among them
  // where the text is a number, or has visited every line.
  bool Complete() const noexcept;
  // What it found so far: the number's line first, the rest in list order.
  // Where the text is a number, nothing until its line has been found or
  // every line has been looked at, so that entries are only ever added at
  // the end.
  const std::vector<Suggestion>& Suggestions() const noexcept;

 private:
  Suggestion Offered(std::size_t index);
  void Visit(std::size_t index);

  const RecordList& records_;
  std::string text_;
  std::int32_t number_ = 0;     // the text's SearchNumber, or 0
  bool numberPending_ = false;  // its line is still looked for
  std::size_t next_ = 0;
  std::vector<Suggestion> found_;
  std::string unpacked_;
};

// Every suggestion of `text` at once.
std::vector<Suggestion> SuggestRecords(const RecordList& records, std::string_view text);

}  // namespace mpcorb
