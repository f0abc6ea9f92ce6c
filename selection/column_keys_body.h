#pragma once

#include <cstddef>
#include <cstdint>

#include "selection/order_keys.h"

// The keys' loops, built once for each processor level by the file that
// includes this; internal linkage, as for order_keys.h.
namespace mpcorb {
namespace {

bool MakeKeysBody(const double* values, std::size_t count, int decimals, std::uint32_t* keys) {
  // As wide as a double, as a narrower one would keep the loops from being
  // vectorised.
  std::uint64_t inexact = 0;
  if (decimals < 0) {
    for (std::size_t i = 0; i < count; ++i) {
      const double value = values[i];
      keys[i] = FloatKey(value);
      inexact |= (static_cast<double>(static_cast<float>(value)) != value) & (value == value);
    }
    return inexact == 0;
  }
  const DecimalKeys kind(decimals);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint64_t lost = 0;
    keys[i] = DecimalKey(values[i], kind, lost);
    inexact |= lost;
  }
  return inexact == 0;
}

void MarkRangeBody(const std::uint32_t* keys, std::size_t count, std::uint32_t low,
                   std::uint32_t high, unsigned char* marks) {
  if (low > high) {
    for (std::size_t j = 0; j < count; ++j) marks[j] = 0;
    return;
  }
  // One comparison a key: below `low` the difference wraps beyond the span.
  // As a choice between the mark and 0: the form GCC vectorises.
  const std::uint32_t span = high - low;
  for (std::size_t j = 0; j < count; ++j) {
    marks[j] = keys[j] - low <= span ? marks[j] : 0;
  }
}

}  // namespace
}  // namespace mpcorb

// The loops of one build, as column_keys.h declares them: MakeKeys<level>
// and MarkRange<level>.
#define MPCORB_KEY_LOOPS_OF_LEVEL(level)                                                   \
  bool MakeKeys##level(const double* values, std::size_t count, int decimals,              \
                       std::uint32_t* keys) {                                              \
    return MakeKeysBody(values, count, decimals, keys);                                    \
  }                                                                                        \
  void MarkRange##level(const std::uint32_t* keys, std::size_t count, std::uint32_t low,   \
                        std::uint32_t high, unsigned char* marks) {                        \
    MarkRangeBody(keys, count, low, high, marks);                                          \
  }
