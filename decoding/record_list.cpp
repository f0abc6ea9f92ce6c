#include "decoding/record_list.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace mpcorb {

RecordList::RecordList(std::unique_ptr<char[]> text, std::size_t textSize,
                       std::vector<std::uint64_t> lineStarts)
    : text_(std::move(text)), textSize_(textSize), lineStarts_(std::move(lineStarts)) {}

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
  first_ += std::min(count, size());
}

void RecordList::clear() noexcept {
  text_.reset();
  textSize_ = 0;
  lineStarts_ = {};
  first_ = 0;
}

}  // namespace mpcorb
