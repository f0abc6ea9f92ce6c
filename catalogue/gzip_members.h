#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// A gzip stream of many members (as bgzip writes one) decompressed on several
// threads at once. Where a member ends is known only once it is decompressed, so
// in order the members take one thread however many cores there are. But each
// member begins with a header of ten bytes whose fields take few values, and ends
// with its decompressed size: the members are found by their headers, each one's
// place in the text by the sizes of those before it, and each is then checked
// whole (its length, its size and its CRC-32). Where one is not what its
// neighbours told, the plan was wrong, and the stream is decompressed in order.
namespace mpcorb {

// Where each member of a stream begins, and where its text goes.
struct MemberPlan {
  std::vector<std::size_t> starts;         // each member's first byte, then the stream's size
  std::vector<std::uint64_t> textStarts;   // each member's first byte in the text, then its size
};

// The plan of the `size` bytes at `data`: none where they do not look like at
// least `leastMembers` members, the last of them ending where the bytes end,
// where the first of them is longer than a `leastMembers`th of the bytes, or
// where they look like more members than a plan is worth (one a kilobyte).
std::optional<MemberPlan> PlanMembers(const unsigned char* data, std::size_t size,
                                      std::size_t leastMembers);

// Decompresses the members that `plan` finds in `data` into `text`, which holds
// plan.textStarts.back() bytes, on up to `threads` threads at once. False where a
// member is not whole where the plan puts it, or a thread cannot start: the text
// is then unfinished.
bool InflateMembers(const unsigned char* data, const MemberPlan& plan, char* text,
                    unsigned threads) noexcept;

}  // namespace mpcorb
