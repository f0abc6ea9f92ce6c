#include "catalogue/record_suggestions.h"

#include <algorithm>

#include "catalogue/record_search.h"
#include "decoding/number_text.h"
#include "decoding/record_name.h"
#include "text/letter_case.h"
#include "text/text.h"

namespace mpcorb {
namespace {

// Lines visited between two looks at the clock: well under a millisecond.
constexpr std::size_t kLinesBetweenClockReads = 4096;

}  // namespace

SuggestionScan::SuggestionScan(const RecordList& records, std::string_view text)
    : records_(records), text_(Trim(text)) {
  unpacked_.reserve(kMaxTextLength);
  if (text_.empty())
    next_ = records_.size();
  else if (!records_.empty())
    number_ = SearchNumber(text_);
}

bool SuggestionScan::Complete() const noexcept {
  return number_ == 0 && (found_.size() >= kMostSuggestions || next_ >= records_.size());
}

bool SuggestionScan::AdvanceLines(std::size_t lines) {
  if (number_ > 0) {
    // The number's line is looked for first, as a number search looks: it
    // heads the list whatever lies before it.
    const std::size_t end = numberNext_ + std::min(lines, records_.size() - numberNext_);
    const std::optional<std::size_t> line = FindNumber(records_, number_, numberNext_, end);
    lines -= (line ? *line + 1 : end) - numberNext_;
    numberNext_ = line ? *line + 1 : end;
    if (line || numberNext_ >= records_.size()) {
      number_ = 0;
      numberLine_ = line;
      if (line) Offer(*line);
    }
  }
  if (number_ > 0) return false;
  const std::size_t end = next_ + std::min(lines, records_.size() - next_);
  while (next_ < end && found_.size() < kMostSuggestions) Visit(next_++);
  return Complete();
}

bool SuggestionScan::Advance(std::chrono::steady_clock::time_point deadline) {
  while (!AdvanceLines(kLinesBetweenClockReads)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
  }
  return true;
}

void SuggestionScan::Offer(std::size_t index) {
  const std::string_view line = records_[index];
  const SearchedTexts texts = ReadSearchedTexts(line, ReadNumberColumns(line), unpacked_);
  // The designation in full; a line that ends before its names still has its packed form.
  const std::string_view entry = !texts.readable.empty() ? texts.readable
                                 : !texts.name.empty()   ? texts.name
                                                         : texts.packed;
  found_.push_back({index, std::string(entry), RefindingText(line, kSearchTextLength)});
}

void SuggestionScan::Visit(std::size_t index) {
  if (index == numberLine_) return;
  const std::string_view line = records_[index];
  const NumberColumns columns = ReadNumberColumns(line);
  if (columns.trimmed.empty()) return;
  const SearchedTexts texts = ReadSearchedTexts(line, columns, unpacked_);
  if (texts.packed.starts_with(text_) || BeginsWithFolded(texts.readable, text_) ||
      BeginsWithFolded(texts.name, text_)) {
    Offer(index);
  }
}

std::vector<Suggestion> SuggestRecords(const RecordList& records, std::string_view text) {
  SuggestionScan scan(records, text);
  while (!scan.AdvanceLines(kLinesBetweenClockReads)) {
  }
  return scan.Suggestions();
}

}  // namespace mpcorb
