#include "decoding/record_list.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace mpcorb {

RecordList::RecordList(std::unique_ptr<char[]> text, std::size_t textSize,
                       std::vector<std::uint64_t> lineStarts)
    : text_(std::move(text)), lineStarts_(std::move(lineStarts)) {
  // Each line is read from its start to the next one's: every offset must lie in
  // the text, after the one before it.
  const bool ascending = std::is_sorted(lineStarts_.begin(), lineStarts_.end());
  if (!ascending || (!lineStarts_.empty() && lineStarts_.back() > textSize)) {
    throw std::invalid_argument("line starts that are not ascending within the text");
  }
}

RecordList RecordList::FromLines(const std::vector<std::string_view>& lines) {
  std::size_t size = 0;
  for (const std::string_view line : lines) size += line.size() + 1;
  auto text = std::make_unique_for_overwrite<char[]>(size);
  std::vector<std::uint64_t> starts;
  starts.reserve(lines.size() + 1);
  std::size_t at = 0;
  for (const std::string_view line : lines) {
    starts.push_back(at);
    std::memcpy(text.get() + at, line.data(), line.size());
    at += line.size();
    text[at++] = '\n';
  }
  starts.push_back(at);
  return RecordList(std::move(text), size, std::move(starts));
}

void RecordList::DropFront(std::size_t count) noexcept {
  // A catalogue in which the header drop found no record would otherwise stay
  // in memory, all of it, until the next load.
  if (count >= size()) {
    clear();
    return;
  }
  first_ += count;
}

void RecordList::clear() noexcept {
  text_.reset();
  // Assigning {} would keep the capacity: a fresh vector gives the memory back.
  lineStarts_ = std::vector<std::uint64_t>();
  first_ = 0;
}

}  // namespace mpcorb
