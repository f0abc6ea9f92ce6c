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
  if (text_.empty()) {
    next_ = records_.size();
  } else {
    number_ = SearchNumber(text_);
    numberPending_ = number_ > 0 && !records_.empty();
  }
}

bool SuggestionScan::Complete() const noexcept {
  return !numberPending_ && (found_.size() >= kMostSuggestions || next_ >= records_.size());
}

const std::vector<Suggestion>& SuggestionScan::Suggestions() const noexcept {
  static const std::vector<Suggestion> kNone;
  return numberPending_ ? kNone : found_;
}

bool SuggestionScan::AdvanceLines(std::size_t lines) {
  const std::size_t end = next_ + std::min(lines, records_.size() - next_);
  while (next_ < end && !Complete()) Visit(next_++);
  // No line has the number: the names alone are offered.
  if (next_ >= records_.size()) numberPending_ = false;
  return Complete();
}

bool SuggestionScan::Advance(std::chrono::steady_clock::time_point deadline) {
  while (!AdvanceLines(kLinesBetweenClockReads)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
  }
  return true;
}

Suggestion SuggestionScan::Offered(std::size_t index) {
  const std::string_view line = records_[index];
  const SearchedTexts texts = ReadSearchedTexts(line, ReadNumberColumns(line), unpacked_);
  // The designation in full; a line that ends before its names still has its packed form.
  const std::string_view entry = !texts.readable.empty() ? texts.readable
                                 : !texts.name.empty()   ? texts.name
                                                         : texts.packed;
  return {index, std::string(entry), RefindingText(line, kSearchTextLength)};
}

// One pass finds both the number's line, which a number search would show,
// and the lines whose names begin with the text.
void SuggestionScan::Visit(std::size_t index) {
  const std::string_view line = records_[index];
  const NumberColumns columns = ReadNumberColumns(line);
  if (columns.trimmed.empty()) return;
  if (numberPending_ && columns.recordNumber == number_) {
    numberPending_ = false;
    found_.insert(found_.begin(), Offered(index));
    if (found_.size() > kMostSuggestions) found_.pop_back();
    return;
  }
  if (found_.size() >= kMostSuggestions) return;
  const SearchedTexts texts = ReadSearchedTexts(line, columns, unpacked_);
  if (texts.packed.starts_with(text_) || BeginsWithFolded(texts.readable, text_) ||
      BeginsWithFolded(texts.name, text_)) {
    found_.push_back(Offered(index));
  }
}

std::vector<Suggestion> SuggestRecords(const RecordList& records, std::string_view text) {
  SuggestionScan scan(records, text);
  while (!scan.AdvanceLines(kLinesBetweenClockReads)) {
  }
  return scan.Suggestions();
}

}  // namespace mpcorb
