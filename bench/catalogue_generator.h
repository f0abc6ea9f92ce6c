#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

// Realistic catalogues in the MPCORB layout, of any size, for measuring the
// loader and the search on files as large as the real one. The same size and
// seed always give the same bytes.
namespace mpcorb::bench {

// Object lines in the real MPCORB file of late 2026.
inline constexpr std::uint64_t kFullSizeRecords = 1'460'000;
inline constexpr std::uint64_t kDefaultSeed = 20'261'021;

struct CatalogueShape {
  std::uint64_t records = 0;  // object lines, numbered and unnumbered
  std::int32_t numbered = 0;  // objects 1 .. numbered come first
  // Unnumbered objects carry provisional designations of the years
  // firstYear .. kLastProvisionalYear, more of them in later years.
  int firstYear = 0;

  std::uint64_t unnumbered() const noexcept {
    return records - static_cast<std::uint64_t>(numbered);
  }
};

inline constexpr int kLastProvisionalYear = 2025;

// The shape of a catalogue of `records` object lines: 55 % numbered, as in the
// real file, up to the largest number the readable columns hold. Throws
// std::invalid_argument where there are more unnumbered objects than distinct
// provisional designations from 1826 on.
CatalogueShape ShapeFor(std::uint64_t records);

// Called with the catalogue's bytes in order, a few megabytes at a time.
using ByteSink = std::function<void(std::string_view bytes)>;

// The header, objects 1 .. numbered, a blank line where unnumbered objects
// follow, then those in the order of their packed designations. Every object
// line has 202 characters; every line ends with LF.
void GenerateCatalogue(const CatalogueShape& shape, std::uint64_t seed, const ByteSink& sink);

}  // namespace mpcorb::bench
