#include "catalogue/gzip_members.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "catalogue/gzip_decompressor.h"

namespace mpcorb {
namespace {

// A member's header (RFC 1952): 1F 8B, the method 8 (deflate), the flags, four
// bytes of time, the extra flags and the system.
constexpr std::size_t kHeaderSize = 10;
// No member is shorter: the header, an empty deflate block and the trailer.
constexpr std::size_t kLeastMemberSize = kHeaderSize + 2 + 8;
// Below this many compressed bytes a member, a plan costs more than it saves.
constexpr std::size_t kLeastPlannedMemberSize = 1024;

// Whether the ten bytes at `header` may begin a member: besides the magic and
// the method, the three flags that RFC 1952 reserves are clear, the extra flags
// are 0, 2 or 4, and the system is one that it names. A byte sequence inside the
// compressed data passes all of these about once in 2^37 places.
bool LooksLikeHeader(const unsigned char* header) noexcept {
  return header[0] == 0x1F && header[1] == 0x8B && header[2] == 8 && (header[3] & 0xE0) == 0 &&
         (header[8] == 0 || header[8] == 2 || header[8] == 4) &&
         (header[9] <= 13 || header[9] == 255);
}

// Decompresses members [first, last) of `plan` into their places in `text`;
// false where one is not whole there, or `whole` turned false meanwhile.
bool InflateRange(const unsigned char* data, const MemberPlan& plan, char* text, std::size_t first,
                  std::size_t last, const std::atomic<bool>& whole) noexcept {
  const Decompressor decompressor(libdeflate_alloc_decompressor());
  if (!decompressor) return false;
  for (std::size_t member = first; member < last; ++member) {
    if (!whole.load(std::memory_order_relaxed)) return false;
    const std::size_t inSize = plan.starts[member + 1] - plan.starts[member];
    const std::size_t outSize =
        static_cast<std::size_t>(plan.textStarts[member + 1] - plan.textStarts[member]);
    std::size_t in = 0;
    std::size_t out = 0;
    const libdeflate_result result = libdeflate_gzip_decompress_ex(
        decompressor.get(), data + plan.starts[member], inSize, text + plan.textStarts[member],
        outSize, &in, &out);
    if (result != LIBDEFLATE_SUCCESS || in != inSize || out != outSize) return false;
  }
  return true;
}

}  // namespace

std::optional<MemberPlan> PlanMembers(const unsigned char* data, std::size_t size,
                                      std::size_t leastMembers) {
  if (size < kLeastMemberSize || !LooksLikeHeader(data)) return std::nullopt;
  const std::size_t mostMembers = size / kLeastPlannedMemberSize + 1;
  // Only the first `leastMembers`th of the stream is searched for the second
  // member, so that a stream of one member, the usual file, is searched no
  // further. A stream whose first member is longer (a large member, then small
  // ones) is not planned, though it may hold enough members: it is
  // decompressed in order.
  const std::size_t secondBefore = size / std::max<std::size_t>(leastMembers, 1) + kHeaderSize;
  MemberPlan plan;
  plan.starts.push_back(0);
  // A member begins no sooner than the least member after the one before it.
  for (std::size_t from = kLeastMemberSize; from + kHeaderSize <= size;) {
    const std::size_t end = plan.starts.size() == 1 ? std::min(size, secondBefore) : size;
    if (from + kHeaderSize > end) break;
    const void* const found = std::memchr(data + from, 0x1F, end - kHeaderSize + 1 - from);
    if (found == nullptr) break;
    const auto* const header = static_cast<const unsigned char*>(found);
    const std::size_t at = static_cast<std::size_t>(header - data);
    if (!LooksLikeHeader(data + at)) {
      from = at + 1;
      continue;
    }
    if (plan.starts.size() == mostMembers) return std::nullopt;
    plan.starts.push_back(at);
    from = at + kLeastMemberSize;
  }
  if (plan.starts.size() < leastMembers || size - plan.starts.back() < kLeastMemberSize) {
    return std::nullopt;
  }
  plan.starts.push_back(size);
  plan.textStarts.reserve(plan.starts.size());
  plan.textStarts.push_back(0);
  for (std::size_t member = 1; member < plan.starts.size(); ++member) {
    plan.textStarts.push_back(plan.textStarts.back() +
                              MemberSizeBefore(data + plan.starts[member]));
  }
  return plan;
}

bool InflateMembers(const unsigned char* data, const MemberPlan& plan, char* text,
                    unsigned threads) noexcept {
  const std::size_t members = plan.starts.size() - 1;
  std::atomic<bool> whole = true;
  // The last member first: bytes after it that are no member (a line break that
  // a transfer added) show before the others are decompressed for nothing.
  if (!InflateRange(data, plan, text, members - 1, members, whole)) return false;
  if (members == 1) return true;
  const std::size_t parts = std::clamp<std::size_t>(threads, 1, members - 1);
  const auto inflatePart = [&](std::size_t part) noexcept {
    const std::size_t first = (members - 1) * part / parts;
    const std::size_t last = (members - 1) * (part + 1) / parts;
    if (!InflateRange(data, plan, text, first, last, whole)) whole = false;
  };
  try {
    std::vector<std::jthread> workers;
    workers.reserve(parts - 1);
    for (std::size_t part = 1; part < parts; ++part) workers.emplace_back(inflatePart, part);
    inflatePart(0);
  } catch (...) {
    // A thread that cannot start: the workers that did are joined by now.
    return false;
  }
  return whole;
}

}  // namespace mpcorb
