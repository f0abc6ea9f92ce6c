#pragma once

#include <cstdint>

namespace mpcorb::bench {

// SplitMix64 (Steele, Lea and Flood, "Fast splittable pseudorandom number
// generators", 2014). Written out here rather than taken from <random> because
// the standard distributions may differ between library versions, and a given
// catalogue size must give the same bytes everywhere.
class SeededRandom {
 public:
  explicit constexpr SeededRandom(std::uint64_t seed) noexcept : state_(seed) {}

  constexpr std::uint64_t Next() noexcept {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // A value in [0, bound), bound > 0, by Lemire's multiply-shift (the slight
  // bias of skipping the rejection step is of no matter for test data).
  constexpr std::uint64_t Below(std::uint64_t bound) noexcept {
    return static_cast<std::uint64_t>((static_cast<unsigned __int128>(Next()) * bound) >> 64);
  }

  // A value in [low, high], low <= high.
  constexpr std::int64_t Between(std::int64_t low, std::int64_t high) noexcept {
    return low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(high - low) + 1));
  }

  // A value in [0, 1).
  constexpr double Unit() noexcept { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

  // True with probability `percent` / 100.
  constexpr bool Percent(unsigned percent) noexcept { return Below(100) < percent; }

 private:
  std::uint64_t state_;
};

}  // namespace mpcorb::bench
