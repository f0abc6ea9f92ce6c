#include "catalogue/line_splitter.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "catalogue/large_buffer.h"

#if defined(__GNUC__) || defined(__clang__)
#define MPCORB_ALWAYS_INLINE __attribute__((always_inline)) inline
#else
#define MPCORB_ALWAYS_INLINE inline
#endif

namespace mpcorb {
namespace {

// Enough of the text to tell how long its lines are: the MPCORB header is a few
// kilobytes, the records after it some 200 bytes a line.
constexpr std::size_t kSampleSize = std::size_t{1} << 20;

using LineStarts = std::vector<std::uint64_t>;

// Makes room for `wanted` line starts in all, taken from `budget` before they are
// allocated. The starts already held stay while they are copied, so both count.
void ReserveWithin(LineStarts& lineStarts, MemoryBudget& budget, std::size_t wanted) {
  const std::size_t held = lineStarts.capacity();
  budget.Take(static_cast<std::uint64_t>(wanted) * sizeof(std::uint64_t));
  lineStarts.reserve(wanted);
  budget.Give(static_cast<std::uint64_t>(held) * sizeof(std::uint64_t));
}

// How many line starts the budget has room for beside those already held.
std::size_t StartsThatFit(const MemoryBudget& budget) noexcept {
  return static_cast<std::size_t>(
      std::min<std::uint64_t>(budget.Left() / sizeof(std::uint64_t), LineStarts().max_size()));
}

// The line starts found so far. A full list grows to twice its size, or to what
// the budget leaves where that is less; std::bad_alloc where it leaves no more.
class LineIndex {
 public:
  LineIndex(LineStarts& starts, MemoryBudget& budget) noexcept : starts_(starts), budget_(budget) {}

  std::uint64_t& back() noexcept { return starts_.back(); }

  MPCORB_ALWAYS_INLINE void push_back(std::uint64_t start) {
    if (starts_.size() == starts_.capacity()) [[unlikely]] Grow();
    starts_.push_back(start);
  }

 private:
  [[gnu::noinline]] void Grow() {
    constexpr std::size_t kLeastStarts = 1024;
    const std::size_t held = starts_.capacity();
    const std::size_t wanted = std::min(std::max(2 * held, kLeastStarts), StartsThatFit(budget_));
    if (wanted <= held) throw std::bad_alloc();
    ReserveWithin(starts_, budget_, wanted);
  }

  LineStarts& starts_;
  MemoryBudget& budget_;
};

// Takes note of the CR, LF or NUL `byte` at text position `at`; false for a NUL.
MPCORB_ALWAYS_INLINE bool TakeBreak(char byte, std::size_t at, LineIndex& lineStarts,
                                    std::size_t& afterCr) {
  if (byte == '\n') {
    // The LF of a CR LF: the CR already started the next line, one byte early.
    if (afterCr == at) {
      lineStarts.back() = at + 1;
    } else {
      lineStarts.push_back(at + 1);
    }
    return true;
  }
  if (byte == '\r') {
    lineStarts.push_back(at + 1);
    afterCr = at + 1;
    return true;
  }
  return false;
}

// Splits the `count` bytes at text position `base`, copying them to `copyTo` where
// kCopy. Returns where in them the first NUL is, `count` where there is none.
template <auto BreakMaskOf, bool kCopy>
MPCORB_ALWAYS_INLINE std::size_t ScanWith(const char* bytes, char* copyTo, std::size_t count,
                                          std::size_t base, LineIndex& lineStarts,
                                          std::size_t& afterCr) {
  std::size_t at = 0;
  for (; count - at >= kBreakBlockSize; at += kBreakBlockSize) {
    // A copy of fixed size becomes a few vector moves: no library call, and none of
    // the string instructions that slow down on some alignments of the two ends.
    if constexpr (kCopy) std::memcpy(copyTo + at, bytes + at, kBreakBlockSize);
    for (std::uint64_t hits = BreakMaskOf(bytes + at); hits != 0; hits &= hits - 1) {
      const std::size_t hit = at + static_cast<std::size_t>(std::countr_zero(hits));
      if (!TakeBreak(bytes[hit], base + hit, lineStarts, afterCr)) return hit;
    }
  }
  if constexpr (kCopy) std::memcpy(copyTo + at, bytes + at, count - at);
  for (; at < count; ++at) {
    const char byte = bytes[at];
    if ((byte == '\n' || byte == '\r' || byte == '\0') &&
        !TakeBreak(byte, base + at, lineStarts, afterCr)) {
      return at;
    }
  }
  return count;
}

template <bool kCopy>
std::size_t ScanPortable(const char* bytes, char* copyTo, std::size_t count, std::size_t base,
                         LineIndex& lineStarts, std::size_t& afterCr) {
  return ScanWith<BreakMaskPortable, kCopy>(bytes, copyTo, count, base, lineStarts, afterCr);
}

#if defined(MPCORB_HAVE_SSE2)
template <bool kCopy>
std::size_t ScanSse2(const char* bytes, char* copyTo, std::size_t count, std::size_t base,
                     LineIndex& lineStarts, std::size_t& afterCr) {
  return ScanWith<BreakMaskSse2, kCopy>(bytes, copyTo, count, base, lineStarts, afterCr);
}
#endif

#if defined(MPCORB_HAVE_AVX2)
template <bool kCopy>
__attribute__((target("avx2"))) std::size_t ScanAvx2(const char* bytes, char* copyTo,
                                                     std::size_t count, std::size_t base,
                                                     LineIndex& lineStarts,
                                                     std::size_t& afterCr) {
  return ScanWith<BreakMaskAvx2, kCopy>(bytes, copyTo, count, base, lineStarts, afterCr);
}
#endif

// The scan of `count` bytes in the way `scan`, copying them where `copyTo` is set.
template <bool kCopy>
std::size_t ScanIn(BreakScan scan, const char* bytes, char* copyTo, std::size_t count,
                   std::size_t base, LineIndex& lineStarts, std::size_t& afterCr) {
  switch (scan) {
#if defined(MPCORB_HAVE_AVX2)
    case BreakScan::kAvx2:
      return ScanAvx2<kCopy>(bytes, copyTo, count, base, lineStarts, afterCr);
#endif
#if defined(MPCORB_HAVE_SSE2)
    case BreakScan::kSse2:
      return ScanSse2<kCopy>(bytes, copyTo, count, base, lineStarts, afterCr);
#endif
    default:
      return ScanPortable<kCopy>(bytes, copyTo, count, base, lineStarts, afterCr);
  }
}

}  // namespace

LineSplitter::LineSplitter(std::size_t size, MemoryBudget& budget, BreakScan scan)
    : size_(size), scan_(scan), budget_(budget), lineStarts_{0} {
  assert(Supports(scan));
  budget_.Take(lineStarts_.capacity() * sizeof(std::uint64_t));
}

bool LineSplitter::Scan(const char* bytes, std::size_t count) {
  return ScanAndCopy(bytes, nullptr, count);
}

bool LineSplitter::ScanAndCopy(const char* bytes, char* to, std::size_t count) {
  if (ended_) return false;
  assert(count <= size_ - scanned_);
  if (!reserved_ && scanned_ + count > kSampleSize) {
    const std::size_t sample = kSampleSize - scanned_;
    if (!ScanPart(bytes, to, sample)) return false;
    ReserveFromSample();
    bytes += sample;
    if (to != nullptr) to += sample;
    count -= sample;
  }
  return ScanPart(bytes, to, count);
}

bool LineSplitter::ScanPart(const char* bytes, char* copyTo, std::size_t count) {
  LineIndex index(lineStarts_, budget_);
  const std::size_t stop =
      copyTo != nullptr ? ScanIn<true>(scan_, bytes, copyTo, count, scanned_, index, afterCr_)
                        : ScanIn<false>(scan_, bytes, copyTo, count, scanned_, index, afterCr_);
  scanned_ += stop;
  ended_ = stop < count;
  return !ended_;
}

void LineSplitter::ReserveFromSample() {
  reserved_ = true;
  // A tenth more than the sample predicts: a catalogue whose records are all alike
  // then never regrows the list, which would hold the old and the new list at once.
  const double linesPerByte =
      static_cast<double>(lineStarts_.size()) / static_cast<double>(scanned_);
  const double expected = linesPerByte * static_cast<double>(size_) * 1.1 + 1024.0;
  const double most = static_cast<double>(size_) + 2.0;
  // An estimate beyond the budget may still be wrong: reserve what fits, and let
  // the growth of the list tell whether the lines need more.
  const std::size_t wanted = std::min(static_cast<std::size_t>(std::min(expected, most)),
                                      StartsThatFit(budget_));
  if (wanted <= lineStarts_.capacity()) return;
  ReserveWithin(lineStarts_, budget_, wanted);
  AdviseHugePages(lineStarts_.data(), lineStarts_.capacity() * sizeof(std::uint64_t));
}

RecordList LineSplitter::Finish(std::unique_ptr<char[]> text) && {
  // Where the text ends: its size, or the first NUL.
  const std::size_t end = scanned_;
  // A byte order mark that begins a UTF-8 text is no part of its first line: a
  // catalogue saved so still begins with object 1.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (std::string_view(text.get(), end).starts_with(kByteOrderMark)) {
    lineStarts_.front() = kByteOrderMark.size();
  }
  LineIndex index(lineStarts_, budget_);
  if (index.back() != end) index.push_back(end);
  return RecordList(std::move(text), end, std::move(lineStarts_));
}

}  // namespace mpcorb
