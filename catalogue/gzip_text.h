#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace mpcorb {

// True when `data` begins with the two bytes of a gzip stream, 1F 8B. No text
// catalogue begins so, so testing for them changes nothing for a text file.
bool IsGzip(const char* data, std::size_t size) noexcept;

// The bytes a gzip stream decompresses to; `size` of them are set, the buffer may
// be larger.
struct InflatedText {
  std::unique_ptr<char[]> text;
  std::size_t size = 0;
};

// Decompresses the gzip stream `data`, every member of it where several follow one
// another. Throws LoadError("Cannot read file PATH: damaged compressed data") where
// the stream is damaged or cut short (`path` is the file it came from), and
// std::bad_alloc where the output would not fit in the memory available: it is
// checked before each buffer is taken, so a stream that decompresses to far more
// than its size does not take the machine down.
InflatedText InflateGzip(const char* data, std::size_t size, const std::string& path);

}  // namespace mpcorb
