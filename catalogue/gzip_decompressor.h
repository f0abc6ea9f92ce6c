#pragma once

#include <libdeflate.h>

#include <cstdint>
#include <memory>

// What both readers of a gzip stream, the one in order and the one of many
// members at once, take from libdeflate and from the format.
namespace mpcorb {

struct DecompressorFree {
  void operator()(libdeflate_decompressor* decompressor) const noexcept {
    libdeflate_free_decompressor(decompressor);
  }
};
// A libdeflate decompressor, freed when it goes; null where none could be made.
using Decompressor = std::unique_ptr<libdeflate_decompressor, DecompressorFree>;

// The size that the trailer of the member ending at `end` gives (ISIZE, its
// last four bytes, little-endian): the member's text's size modulo 2^32.
constexpr std::uint64_t MemberSizeBefore(const unsigned char* end) noexcept {
  return std::uint64_t{end[-4]} | std::uint64_t{end[-3]} << 8 | std::uint64_t{end[-2]} << 16 |
         std::uint64_t{end[-1]} << 24;
}

}  // namespace mpcorb
