#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// Short texts of bytes read a word at a time, for the name comparison, which
// looks at a name and the search text on every line of a catalogue. A text of
// 4 to 8 bytes is two 4-byte words that may overlap, a longer one 8-byte words
// of which the last may overlap the one before. Names and search texts are a
// few to 28 bytes, and a byte loop of varying length costs more than the words.
namespace mpcorb {
namespace short_text_detail {

inline std::uint64_t Word8(const char* at) {
  std::uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

inline std::uint32_t Word4(const char* at) {
  std::uint32_t word;
  std::memcpy(&word, at, 4);
  return word;
}

}  // namespace short_text_detail

// Whether every byte of `text` is below 128.
inline bool IsAscii(std::string_view text) {
  using short_text_detail::Word4;
  using short_text_detail::Word8;
  const char* const data = text.data();
  const std::size_t size = text.size();
  if (size >= 8) {
    std::uint64_t bits = Word8(data + size - 8);
    for (std::size_t at = 0; at + 8 <= size; at += 8) bits |= Word8(data + at);
    return (bits & 0x8080808080808080u) == 0;
  }
  if (size >= 4) return ((Word4(data) | Word4(data + size - 4)) & 0x80808080u) == 0;
  unsigned bits = 0;
  for (std::size_t at = 0; at < size; ++at) bits |= static_cast<unsigned char>(data[at]);
  return (bits & 0x80u) == 0;
}

// Whether two texts of the same length hold the same bytes.
inline bool SameBytes(const char* a, const char* b, std::size_t size) {
  using short_text_detail::Word4;
  using short_text_detail::Word8;
  if (size >= 8) {
    if (Word8(a + size - 8) != Word8(b + size - 8)) return false;
    for (std::size_t at = 0; at + 8 <= size; at += 8) {
      if (Word8(a + at) != Word8(b + at)) return false;
    }
    return true;
  }
  if (size >= 4) return Word4(a) == Word4(b) && Word4(a + size - 4) == Word4(b + size - 4);
  for (std::size_t at = 0; at < size; ++at) {
    if (a[at] != b[at]) return false;
  }
  return true;
}

}  // namespace mpcorb
