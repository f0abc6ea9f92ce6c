#pragma once

#include <cstddef>
#include <cstdint>

// The keys (selection/order_keys.h) of a block of a column's values: the loop
// of a list's first reading that gains most from wide vectors, built for any
// x86-64 and for x86-64-v3 (AVX2), the one to use chosen once by the processor.
namespace mpcorb {

// Sets keys[0...count) to the keys of values[0...count) of that kind of key;
// returns whether every key within the reach of its kind gives its value back.
using KeysMaker = bool (*)(const double* values, std::size_t count, int decimals,
                           std::uint32_t* keys);

// The widest build this processor runs.
KeysMaker BestKeysMaker() noexcept;

bool MakeKeysBaseline(const double* values, std::size_t count, int decimals,
                      std::uint32_t* keys);
bool MakeKeysX86_64V3(const double* values, std::size_t count, int decimals,
                      std::uint32_t* keys);

}  // namespace mpcorb
