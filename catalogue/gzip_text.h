#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "catalogue/memory_budget.h"

namespace mpcorb {

// True when `data` begins with the two bytes of a gzip stream, 1F 8B. No text
// catalogue begins so, so testing for them changes nothing for a text file.
bool IsGzip(const char* data, std::size_t size) noexcept;

// The bytes a gzip stream decompresses to; `size` of them are set, the buffer may
// be larger.
struct InflatedText {
  std::unique_ptr<char[]> text;
  std::size_t size = 0;
  // The bytes the buffer holds room for, all of them counted in the budget.
  std::size_t capacity = 0;
  // The bytes decompressed in all, a member started again in a larger buffer
  // counted each time: the work done, a small multiple of `size` at most.
  std::uint64_t work = 0;
};

// Decompresses the gzip stream `data`, every member of it where several follow one
// another. Throws LoadError("Cannot read file PATH: damaged compressed data") where
// the stream is damaged or cut short (`path` is the file it came from, PATH its
// PathText), and std::bad_alloc where the output would not fit in `budget`: each
// buffer is taken from it before it is allocated, so a stream that decompresses to
// far more than its size does not take the machine down. The buffer returned stays
// counted in the budget.
InflatedText InflateGzip(const char* data, std::size_t size, const std::filesystem::path& path,
                         MemoryBudget& budget);

}  // namespace mpcorb
