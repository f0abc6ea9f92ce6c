#include "catalogue/record_suggestions.h"

#include <algorithm>

#include "decoding/number_text.h"
#include "decoding/record_name.h"
#include "text/text.h"

namespace mpcorb {
namespace {

constexpr char FoldedAscii(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Lines visited between two looks at the clock: well under a millisecond.
constexpr std::size_t kLinesBetweenClockReads = 4096;

}  // namespace

bool BeginsWithIgnoringAsciiCase(std::string_view name, std::string_view prefix) noexcept {
  if (name.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (FoldedAscii(name[i]) != FoldedAscii(prefix[i])) return false;
  }
  return true;
}

SuggestionScan::SuggestionScan(const RecordList& records, std::string_view text)
    : records_(records), text_(Trim(text)) {
  unpacked_.reserve(kMaxTextLength);
  if (text_.empty())
    next_ = records_.size();
  else
    firstFolded_ = FoldedAscii(text_.front());
}

bool SuggestionScan::Complete() const noexcept {
  return found_.size() >= kMostSuggestions || next_ >= records_.size();
}

bool SuggestionScan::AdvanceLines(std::size_t lines) {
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

void SuggestionScan::Visit(std::size_t index) {
  const std::string_view line = records_[index];
  const NumberColumns columns = ReadNumberColumns(line);
  if (columns.trimmed.empty()) return;
  const std::string_view nameColumns = TrimmedNameColumns(line);
  // Where the designation columns hold the packed form once more, it is a
  // packed form, and the Name is what stands for the object.
  std::string_view readable = ReadableDesignation(line, nameColumns);
  if (readable == columns.trimmed) readable = {};
  // Most lines begin with none of it: their first bytes say so. The Name of a
  // line that is not letter-led is its name columns, or less of them.
  const auto mayBegin = [this](std::string_view text) {
    return !text.empty() && FoldedAscii(text.front()) == firstFolded_;
  };
  if (!columns.letterLed && columns.trimmed.front() != text_.front() && !mayBegin(readable) &&
      !mayBegin(nameColumns)) {
    return;
  }
  const std::string_view name = RecordName(columns, nameColumns, unpacked_);
  if (columns.trimmed.starts_with(text_) || BeginsWithIgnoringAsciiCase(readable, text_) ||
      BeginsWithIgnoringAsciiCase(name, text_)) {
    found_.push_back({index, std::string(readable.empty() ? name : readable)});
  }
}

std::vector<Suggestion> SuggestRecords(const RecordList& records, std::string_view text) {
  SuggestionScan scan(records, text);
  scan.AdvanceLines(records.size());
  return scan.Suggestions();
}

}  // namespace mpcorb
