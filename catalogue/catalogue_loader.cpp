#include "catalogue/catalogue_loader.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <string_view>
#include <utility>

#include "catalogue/gzip_text.h"
#include "catalogue/large_buffer.h"
#include "catalogue/line_splitter.h"
#include "catalogue/memory_budget.h"
#include "catalogue/read_only_file.h"
#include "decoding/record_line.h"

namespace mpcorb {
namespace {

// Reads a file a piece at a time into a small buffer that stays in the
// processor's cache; the caller splits each piece there and copies it to its
// place in the text buffer in the same pass. Letting read() write straight into
// the fresh text buffer and splitting it afterwards takes twice as long.
class PieceReader {
 public:
  // A piece just read, and its place in the text buffer.
  struct Piece {
    const char* bytes;
    char* place;
    std::size_t size;
  };

  // For the file's bytes from `filled` (already read into `text`) up to `size`.
  PieceReader(ReadOnlyFile& file, char* text, std::size_t filled, std::size_t size)
      : file_(file),
        text_(text),
        size_(size),
        filled_(filled),
        storage_(std::make_unique_for_overwrite<char[]>(kReadPieceSize + kPageSize)) {
    // Half a page past a page boundary. The string-move instructions that read()
    // and memcpy() use slow down several times on some processors where source and
    // destination lie less than 64 bytes apart modulo the page size: the file's
    // cached pages start on page boundaries, large malloc blocks 16 bytes past one.
    const auto at = reinterpret_cast<std::uintptr_t>(storage_.get());
    piece_ = storage_.get() + ((kPageSize / 2 - at % kPageSize) + kPageSize) % kPageSize;
  }

  bool done() const noexcept { return filled_ == size_; }

  // Reads the next piece, up to the next multiple of kReadPieceSize in the file;
  // its bytes stay valid until the next read.
  Piece ReadNext() {
    const std::size_t count =
        std::min(kReadPieceSize - filled_ % kReadPieceSize, size_ - filled_);
    file_.ReadExactly(piece_, count);
    const Piece piece{piece_, text_ + filled_, count};
    filled_ += count;
    return piece;
  }

 private:
  static constexpr std::size_t kPageSize = 4096;

  ReadOnlyFile& file_;
  char* text_;
  std::size_t size_;
  std::size_t filled_;
  std::unique_ptr<char[]> storage_;
  char* piece_;
};

RecordList Finished(RecordList records) noexcept {
  DropHeader(records);
  return records;
}

}  // namespace

RecordList SplitLines(std::unique_ptr<char[]> text, std::size_t size, MemoryBudget& budget) {
  LineSplitter splitter(size, budget);
  splitter.Scan(text.get(), size);
  return std::move(splitter).Finish(std::move(text));
}

void DropHeader(RecordList& records) noexcept {
  constexpr std::string_view kFirstRecord = "00001";
  const std::size_t count = records.size();
  std::size_t first = 0;
  while (first < count && !records[first].starts_with(kFirstRecord)) ++first;
  // The MPC's NEA.txt and Distant.txt, and Find_Orb's output, hold no object 1:
  // their header, if any, ends at their first record.
  if (first == count) {
    first = 0;
    while (first < count && !IsRecordLine(records[first])) ++first;
  }
  records.DropFront(first);
}

RecordList LoadCatalogue(const std::filesystem::path& path, MemoryBudget& budget) {
  return ReadCatalogue(ReadOnlyFile(path), budget);
}

RecordList ReadCatalogue(ReadOnlyFile file, MemoryBudget& budget) {
  if (file.size() > std::numeric_limits<std::size_t>::max()) throw std::bad_alloc();
  const auto size = static_cast<std::size_t>(file.size());
  budget.Take(size);
  auto text = AllocateLargeBuffer(size);
  // The first two bytes tell a gzip stream from a text.
  const std::size_t head = std::min<std::size_t>(size, 2);
  file.ReadExactly(text.get(), head);

  if (IsGzip(text.get(), head)) {
    // The decompressor takes the stream in one buffer: the rest goes straight there.
    file.ReadExactly(text.get() + head, size - head);
    file.Close();
    InflatedText inflated = InflateGzip(text.get(), size, file.path(), budget);
    text.reset();  // the compressed bytes are not needed while the lines are split
    budget.Give(size);
    return Finished(SplitLines(std::move(inflated.text), inflated.size, budget));
  }

  LineSplitter splitter(size, budget);
  PieceReader reader(file, text.get(), head, size);
  // Nothing from the first NUL on is part of the text, so it need not be read.
  for (bool more = splitter.Scan(text.get(), head); more && !reader.done();) {
    const PieceReader::Piece piece = reader.ReadNext();
    more = splitter.ScanAndCopy(piece.bytes, piece.place, piece.size);
  }
  file.Close();
  return Finished(std::move(splitter).Finish(std::move(text)));
}

}  // namespace mpcorb
