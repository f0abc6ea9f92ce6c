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

// The bytes a gzip stream decompresses to: `size` of them, the only ones counted
// in the budget.
struct InflatedText {
  std::unique_ptr<char[]> text;
  std::size_t size = 0;
};

// Decompresses the gzip stream `data`, every member of it where several follow one
// another; bytes after a member that do not begin another (with 1F 8B) end the
// stream and are ignored, as gzip -dc ignores them. Throws LoadError("Cannot read
// file PATH: damaged compressed data") where a member is damaged or cut short
// (`path` is the file it came from, PATH its PathText), and std::bad_alloc where
// the output would not fit in `budget`: each buffer is taken from it before it is
// allocated, so a stream that decompresses to far more than its size does not
// take the machine down. The buffer returned stays counted in the budget.
InflatedText InflateGzip(const char* data, std::size_t size, const std::filesystem::path& path,
                         MemoryBudget& budget);

}  // namespace mpcorb
