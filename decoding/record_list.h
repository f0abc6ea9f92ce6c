#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace mpcorb {

// The catalogue's lines in file order, each without its line break and byte for
// byte as in the file. One buffer holds the file's text; the list keeps where
// each line starts, so a line is a view into that buffer and costs 8 bytes.
class RecordList {
 public:
  RecordList() = default;

  // Takes `text` (its first `textSize` bytes are the catalogue's text) and the
  // offsets at which its lines start, in increasing order, followed by one more
  // offset: textSize. A line runs from its start to the next line's start,
  // without the CR LF, CR or LF that ends it; CR and LF occur nowhere else in a line.
  // Throws std::invalid_argument where the offsets decrease or one lies beyond
  // textSize: a line would reach outside the text.
  RecordList(std::unique_ptr<char[]> text, std::size_t textSize, std::vector<std::uint64_t> lineStarts);

  // A list of the given lines, for tests and tools; a line must hold no CR or LF.
  static RecordList FromLines(const std::vector<std::string_view>& lines);

  std::size_t size() const noexcept { return lineStarts_.empty() ? 0 : lineStarts_.size() - 1 - first_; }
  bool empty() const noexcept { return size() == 0; }

  // Line `index`, 0-based from the list's current start; index must be below size().
  // Inline, as a search visits every line.
  std::string_view operator[](std::size_t index) const noexcept {
    const std::size_t begin = lineStarts_[first_ + index];
    std::size_t end = lineStarts_[first_ + index + 1];
    // Only the line break can hold CR or LF, so it is whatever of them ends the span.
    if (end > begin && text_[end - 1] == '\n') --end;
    if (end > begin && text_[end - 1] == '\r') --end;
    return {text_.get() + begin, end - begin};
  }

  // Removes the first `count` lines in constant time. Removing all of them
  // (count >= size()) releases the text and the line starts, as clear() does.
  void DropFront(std::size_t count) noexcept;

  // Releases the text and every line.
  void clear() noexcept;

 private:
  std::unique_ptr<char[]> text_;
  std::vector<std::uint64_t> lineStarts_;
  std::size_t first_ = 0;
};

}  // namespace mpcorb
