#pragma once

#include <cstdint>
#include <filesystem>
#include <utility>

#include "catalogue/catalogue_loader.h"
#include "catalogue/memory_budget.h"
#include "catalogue/read_only_file.h"
#include "decoding/record_list.h"

namespace mpcorb::testing {

// Loads `path` within a budget of `available` bytes.
inline RecordList LoadWithin(const std::filesystem::path& path, std::uint64_t available) {
  MemoryBudget budget(available);
  return LoadCatalogue(path, budget);
}

// Loads `path` as the window does: within the memory this process can take now.
inline RecordList LoadWithAvailableMemory(const std::filesystem::path& path) {
  return LoadWithin(path, AvailableMemory());
}

// Reads the file already opened within the memory this process can take now.
inline RecordList ReadWithAvailableMemory(ReadOnlyFile file) {
  MemoryBudget budget(AvailableMemory());
  return ReadCatalogue(std::move(file), budget);
}

}  // namespace mpcorb::testing
