#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "decoding/record_list.h"

namespace mpcorb::bench {

// A generated catalogue held in memory for the micro-benchmarks, built once
// before any timing starts.
class SampleCatalogue {
 public:
  explicit SampleCatalogue(std::uint64_t records);

  // The object lines, numbered first, without the header and the blank line.
  const std::vector<std::string_view>& objectLines() const noexcept { return objectLines_; }
  const std::vector<std::string_view>& numberedLines() const noexcept { return numberedLines_; }
  const std::vector<std::string_view>& unnumberedLines() const noexcept { return unnumbered_; }
  // Every line from "00001" on, the blank line included, as the Load command keeps them.
  const RecordList& records() const noexcept { return records_; }

 private:
  std::string text_;
  std::vector<std::string_view> objectLines_;
  std::vector<std::string_view> numberedLines_;
  std::vector<std::string_view> unnumbered_;
  RecordList records_;
};

// The shared sample: 20,000 object lines in the proportions of the full catalogue.
const SampleCatalogue& Sample();

// Walks a sample round and round, one item a call, so that a benchmark's loop
// body costs one routine call and a compare.
template <typename T>
class Cycle {
 public:
  explicit Cycle(const std::vector<T>& items) noexcept : items_(items) {}
  const T& Next() noexcept {
    const T& item = items_[at_];
    if (++at_ == items_.size()) at_ = 0;
    return item;
  }

 private:
  const std::vector<T>& items_;
  std::size_t at_ = 0;
};

}  // namespace mpcorb::bench
