#include "catalogue/gzip_text.h"

#include <libdeflate.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "catalogue/large_buffer.h"
#include "catalogue/load_error.h"
#include "catalogue/memory_budget.h"
#include "catalogue/path_text.h"

namespace mpcorb {
namespace {

struct DecompressorFree {
  void operator()(libdeflate_decompressor* decompressor) const noexcept {
    libdeflate_free_decompressor(decompressor);
  }
};
using Decompressor = std::unique_ptr<libdeflate_decompressor, DecompressorFree>;

// The smallest step by which the output buffer grows.
constexpr std::size_t kLeastGrowth = std::size_t{1} << 20;

// The size that the last member's trailer gives (ISIZE): its decompressed size
// modulo 2^32. Exact for the usual file of one member under 4 GiB; for others it is
// only where the output buffer starts, and it grows when libdeflate says so.
std::size_t LastMemberSize(const unsigned char* data, std::size_t size) noexcept {
  if (size < 4) return 0;
  const unsigned char* trailer = data + size - 4;
  return static_cast<std::size_t>(trailer[0]) | static_cast<std::size_t>(trailer[1]) << 8 |
         static_cast<std::size_t>(trailer[2]) << 16 | static_cast<std::size_t>(trailer[3]) << 24;
}

// Twice `capacity`: the buffer for a first member that did not fit (its trailer
// told its size modulo 2^32 only, or the file has several members and the last
// one's trailer tells nothing of the first), and for any member that did not fit
// a second time.
std::size_t Doubled(std::size_t capacity) noexcept {
  return capacity > (std::size_t{1} << 62) ? capacity : 2 * capacity;
}

// Below this much output the rate so far says little of the rest: a few
// kilobytes of another kind of text (a note before the catalogue) may have
// shrunk far less. Text under gzip shrinks to a third or a quarter, so the rate
// is then taken as at least 4; a member that still runs out is tried again in
// twice the room.
constexpr std::size_t kRateSample = std::size_t{1} << 20;
constexpr double kLeastTextRate = 4.0;

// The buffer for the members after the first: room for the rest of the input at
// the rate of decompression so far, an eighth more, and at least twice the output
// so far, so that many small members make few copies.
std::size_t RestAtTheRateSoFar(std::size_t out, std::size_t in, std::size_t inSize) noexcept {
  const double measured = static_cast<double>(out) / static_cast<double>(in);
  const double rate = out < kRateSample ? std::max(measured, kLeastTextRate) : measured;
  const double rest = rate * static_cast<double>(inSize - in) * 1.125;
  const double wanted = std::max(static_cast<double>(out) + rest, 2.0 * static_cast<double>(out));
  return static_cast<std::size_t>(std::min(wanted, 0x1p62));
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

  // A larger buffer holding what is there: `wanted` bytes, at least a little more
  // than now, at most what the budget allows; std::bad_alloc where it allows no more.
  void Grow(std::size_t wanted) {
    // The bytes already out stay while they are copied: they count against the budget.
    const std::uint64_t kept = used_ > 0 ? capacity_ : 0;
    if (kept == 0) {
      // Nothing to keep: never hold two buffers.
      buffer_.reset();
      budget_.Give(capacity_);
    }
    const std::size_t capacity = static_cast<std::size_t>(
        std::min<std::uint64_t>(std::max(wanted, capacity_ + kLeastGrowth), budget_.Left()));
    if (capacity <= capacity_) throw std::bad_alloc();
    budget_.Take(capacity);
    auto larger = AllocateLargeBuffer(capacity);
    if (used_ > 0) std::memcpy(larger.get(), buffer_.get(), used_);
    buffer_ = std::move(larger);
    budget_.Give(kept);
    capacity_ = capacity;
  }

  InflatedText Take(std::uint64_t work) && {
    return {std::move(buffer_), used_, capacity_, work};
  }

 private:
  MemoryBudget& budget_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  std::unique_ptr<char[]> buffer_;
};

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
  Output output(LastMemberSize(input, size), budget);
  std::size_t consumed = 0;
  // Where in the input the last member that did not fit begins.
  std::size_t shortAt = size;
  std::uint64_t work = 0;
  do {
    std::size_t memberIn = 0;
    std::size_t memberOut = 0;
    const libdeflate_result result =
        libdeflate_gzip_decompress_ex(decompressor.get(), input + consumed, size - consumed,
                                      output.next(), output.room(), &memberIn, &memberOut);
    if (result == LIBDEFLATE_SUCCESS) {
      consumed += memberIn;
      output.Add(memberOut);
      work += memberOut;
    } else if (result == LIBDEFLATE_INSUFFICIENT_SPACE) {
      work += output.room();
      // A whole-buffer decompressor starts the member again in a larger buffer.
      std::size_t wanted = consumed == 0 ? Doubled(output.capacity())
                                         : RestAtTheRateSoFar(output.size(), consumed, size);
      // The rate so far does not change while the same member is tried again: a
      // member that runs out again gets twice the room, so that the work done
      // stays within a few times the output, however large that member is.
      if (consumed == shortAt) wanted = std::max(wanted, Doubled(output.capacity()));
      shortAt = consumed;
      output.Grow(wanted);
    } else {
      throw LoadError("Cannot read file " + PathText(path) + ": damaged compressed data");
    }
  } while (consumed < size);
  return std::move(output).Take(work);
}

}  // namespace mpcorb
