#pragma once

#include <cstddef>
#include <cstdint>

// The loops over a column's keys (selection/order_keys.h) that gain most
// from wide vectors: making the keys of a block of values, as a list first
// reads a column, and marking the rows whose keys lie in a range, as every
// list does. Built for any x86-64 and for x86-64-v3 (AVX2), the one to use
// chosen once by the processor.
namespace mpcorb {

// Sets keys[0...count) to the keys of values[0...count) of that kind of key;
// returns whether every key within the reach of its kind gives its value back.
using KeysMaker = bool (*)(const double* values, std::size_t count, int decimals,
                           std::uint32_t* keys);

// Sets marks[j] to 0 where keys[j] lies outside [low, high], for j below
// `count`; leaves the others.
using RangeMarker = void (*)(const std::uint32_t* keys, std::size_t count, std::uint32_t low,
                             std::uint32_t high, unsigned char* marks);

struct KeyLoops {
  KeysMaker makeKeys;
  RangeMarker markRange;
};

// The widest build this processor runs.
const KeyLoops& BestKeyLoops() noexcept;

bool MakeKeysBaseline(const double* values, std::size_t count, int decimals,
                      std::uint32_t* keys);
bool MakeKeysX86_64V3(const double* values, std::size_t count, int decimals,
                      std::uint32_t* keys);
void MarkRangeBaseline(const std::uint32_t* keys, std::size_t count, std::uint32_t low,
                       std::uint32_t high, unsigned char* marks);
void MarkRangeX86_64V3(const std::uint32_t* keys, std::size_t count, std::uint32_t low,
                       std::uint32_t high, unsigned char* marks);

}  // namespace mpcorb
