#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "catalogue/break_scan.h"
#include "catalogue/memory_budget.h"
#include "decoding/record_list.h"

namespace mpcorb {

// Cuts a text into lines as it arrives, piece by piece, so that each piece can be
// split while it is still in the processor's cache. A line ends at CR LF, at a
// lone CR and at LF (LF CR is two breaks); a break at the very end adds no empty
// line; the first NUL ends the text; a UTF-8 byte order mark (EF BB BF) at its
// very start is no part of the first line. Nothing is allocated per line.
class LineSplitter {
 public:
  // For a text of `size` bytes; the size sets how many lines are reserved for.
  // The line starts are taken from `budget` (what the text's buffer leaves of
  // the memory available) before each reservation and each growth; a text whose
  // lines need more throws std::bad_alloc before that memory is taken.
  LineSplitter(std::size_t size, MemoryBudget& budget, BreakScan scan = BestBreakScan());

  // Splits the text's next `count` bytes, which `bytes` holds: the text itself at
  // that place, or a copy of that part of it. Returns false once a NUL has ended
  // the text; nothing given later is looked at.
  bool Scan(const char* bytes, std::size_t count);

  // The same for bytes that are not yet in the text's buffer: copies them to `to`
  // (the buffer at their place) as they are split, so that each is read once. At
  // least the bytes before a NUL are copied.
  bool ScanAndCopy(const char* bytes, char* to, std::size_t count);

  // The lines found so far, as a RecordList that owns `text`: the buffer holding
  // the bytes given to Scan, in that order from its start.
  RecordList Finish(std::unique_ptr<char[]> text) &&;

 private:
  bool ScanPart(const char* bytes, char* copyTo, std::size_t count);
  // Sizes the list of line starts from the lines of the text's first part.
  void ReserveFromSample();

  std::size_t size_;
  BreakScan scan_;
  MemoryBudget& budget_;
  std::size_t scanned_ = 0;
  // Just after the last CR: an LF there is the second half of a CR LF.
  std::size_t afterCr_ = std::numeric_limits<std::size_t>::max();
  bool ended_ = false;  // a NUL was found where scanned_ stopped
  bool reserved_ = false;
  std::vector<std::uint64_t> lineStarts_;
};

}  // namespace mpcorb
