#include "catalogue/gzip_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <thread>
#include <utility>

#include "catalogue/gzip_decompressor.h"
#include "catalogue/gzip_members.h"
#include "catalogue/gzip_room.h"
#include "catalogue/large_buffer.h"
#include "catalogue/load_error.h"
#include "catalogue/memory_budget.h"
#include "catalogue/path_text.h"

namespace mpcorb {
namespace {

// The size that the last member's trailer gives (ISIZE): its decompressed size
// modulo 2^32.
std::size_t LastMemberSize(const unsigned char* data, std::size_t size) noexcept {
  return size < 4 ? 0 : static_cast<std::size_t>(MemberSizeBefore(data + size));
}

// The bytes moved to a larger buffer at a time; each slice's pages go back once
// it is copied.
constexpr std::size_t kMoveSlice = std::size_t{8} << 20;

// Whether the bytes after a member begin another: its magic, 1F 8B, or the first
// byte of it alone, a member cut after one byte.
bool BeginsMember(const char* data, std::size_t size) noexcept {
  return IsGzip(data, size) || (size == 1 && static_cast<unsigned char>(data[0]) == 0x1F);
}

// The output of a decompression, its buffer taken from the load's budget.
class Output {
 public:
  Output(std::size_t expected, MemoryBudget& budget) : budget_(budget) {
    // A trailer that promises more than memory allows may be wrong (a damaged
    // file); try what fits and let the decompression tell.
    capacity_ = static_cast<std::size_t>(std::min<std::uint64_t>(expected, budget_.Left()));
    budget_.Take(capacity_);
    buffer_ = AllocateLargeBuffer(capacity_);
  }

  std::size_t size() const noexcept { return used_; }
  char* next() noexcept { return buffer_.get() + used_; }
  std::size_t room() const noexcept { return capacity_ - used_; }
  void Add(std::size_t bytes) noexcept { used_ += bytes; }

  std::size_t capacity() const noexcept { return capacity_; }

  // A larger buffer holding what is there: `wanted` bytes, at most what the budget
  // allows; std::bad_alloc where it allows no more than now.
  void Grow(std::size_t wanted) {
    // The bytes already out stay while they are copied: they count against the budget.
    const std::uint64_t kept = used_ > 0 ? capacity_ : 0;
    // The member that ran out wrote the whole room after them: those pages go back
    // before the copy is made, so that they are not held beside it.
    if (kept > 0) ReleasePages(next(), room());
    if (kept == 0) {
      // Nothing to keep: never hold two buffers.
      buffer_.reset();
      budget_.Give(capacity_);
    }
    const std::size_t capacity =
        static_cast<std::size_t>(std::min<std::uint64_t>(wanted, budget_.Left()));
    if (capacity <= capacity_) throw std::bad_alloc();
    budget_.Take(capacity);
    auto larger = AllocateLargeBuffer(capacity);
    // Slice by slice, so that the text is held once, not twice, while it moves:
    // the peak stays that of the text, however late the room ran out.
    for (std::size_t at = 0; at < used_; at += kMoveSlice) {
      const std::size_t bytes = std::min(kMoveSlice, used_ - at);
      std::memcpy(larger.get() + at, buffer_.get() + at, bytes);
      ReleasePages(buffer_.get() + at, bytes);
    }
    buffer_ = std::move(larger);
    budget_.Give(kept);
    capacity_ = capacity;
  }

  // The text decompressed. The room it did not take goes back to the budget: those
  // pages were never written, so they hold no memory, and the lines split next
  // need what is left.
  InflatedText Take() && {
    budget_.Give(capacity_ - used_);
    return {std::move(buffer_), used_};
  }

 private:
  MemoryBudget& budget_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  std::unique_ptr<char[]> buffer_;
};

// Fewer members than this are decompressed in order: a plan would save little.
constexpr std::size_t kLeastPlannedMembers = 8;
// More threads than this only contend for memory.
constexpr unsigned kMostThreads = 8;

// The text of a stream of many members, decompressed on several threads where
// their headers tell where each member is and their trailers how large; none
// where they do not, or a member is not what the plan found, or the text would
// not fit in `budget`: the stream is then decompressed in order.
std::optional<InflatedText> InflateMembersAtOnce(const unsigned char* data, std::size_t size,
                                                 MemoryBudget& budget) {
  const unsigned threads = std::min(std::thread::hardware_concurrency(), kMostThreads);
  if (threads < 2) return std::nullopt;
  const std::optional<MemberPlan> plan = PlanMembers(data, size, kLeastPlannedMembers);
  if (!plan) return std::nullopt;
  const std::uint64_t textSize = plan->textStarts.back();
  if (textSize > std::uint64_t{kMostDeflateRate} * size || textSize > budget.Left()) {
    return std::nullopt;
  }
  budget.Take(textSize);
  try {
    auto text = AllocateLargeBuffer(static_cast<std::size_t>(textSize));
    if (InflateMembers(data, *plan, text.get(), threads)) {
      return InflatedText{std::move(text), static_cast<std::size_t>(textSize)};
    }
  } catch (const std::bad_alloc&) {
    // In order, the stream may yet fit, or tell that it is damaged.
  }
  budget.Give(textSize);
  return std::nullopt;
}

}  // namespace

bool IsGzip(const char* data, std::size_t size) noexcept {
  return size >= 2 && static_cast<unsigned char>(data[0]) == 0x1F &&
         static_cast<unsigned char>(data[1]) == 0x8B;
}

InflatedText InflateGzip(const char* data, std::size_t size, const std::filesystem::path& path,
                         MemoryBudget& budget) {
  const Decompressor decompressor(libdeflate_alloc_decompressor());
  if (!decompressor) throw std::bad_alloc();
  const auto* const input = reinterpret_cast<const unsigned char*>(data);
  if (std::optional<InflatedText> text = InflateMembersAtOnce(input, size, budget)) {
    return std::move(*text);
  }
  const std::size_t trailerSize = LastMemberSize(input, size);
  Output output(FirstRoom(trailerSize, size), budget);
  std::size_t consumed = 0;
  // Where in the input the last member that did not fit begins.
  std::size_t shortAt = size;
  bool laterRanOut = false;
  for (;;) {
    std::size_t memberIn = 0;
    std::size_t memberOut = 0;
    const libdeflate_result result =
        libdeflate_gzip_decompress_ex(decompressor.get(), input + consumed, size - consumed,
                                      output.next(), output.room(), &memberIn, &memberOut);
    if (result == LIBDEFLATE_SUCCESS) {
      consumed += memberIn;
      output.Add(memberOut);
      // What follows is a member only where it begins as one: anything else (the
      // zeros that pad a file on tape, a line break that a transfer added) is
      // ignored, as gzip -dc ignores it.
      if (!BeginsMember(data + consumed, size - consumed)) break;
      continue;
    }
    const std::size_t room =
        result == LIBDEFLATE_INSUFFICIENT_SPACE
            ? RoomAfter({output.size(), consumed, size, output.capacity(), trailerSize,
                         consumed == shortAt, laterRanOut})
            : 0;
    if (room <= output.capacity()) {
      throw LoadError("Cannot read file " + PathText(path) + ": damaged compressed data");
    }
    shortAt = consumed;
    laterRanOut = laterRanOut || consumed > 0;
    output.Grow(room);
  }
  return std::move(output).Take();
}

}  // namespace mpcorb
