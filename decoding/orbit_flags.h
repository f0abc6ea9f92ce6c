#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// The flags of a catalogue line (columns 162-165, four hexadecimal digits):
// its orbit type in the low six bits and the flags above them, named as the
// MPC's "Export Format for Minor-Planet Orbits" names them.
namespace mpcorb {

struct OrbitType {
  unsigned value;
  std::string_view name;
};
struct OrbitFlag {
  unsigned bit;
  std::string_view name;
};

inline constexpr unsigned kOrbitTypeBits = 0x3F;

// The orbit types that have a name, in the order of their values.
std::span<const OrbitType> OrbitTypes() noexcept;
// The flags above the orbit type, in bit order.
std::span<const OrbitFlag> OrbitFlags() noexcept;

// The four hexadecimal digits of the line's flags; none where the columns do
// not hold four of them.
std::optional<unsigned> ReadFlags(std::string_view line) noexcept;

// The orbit type of `flags` as the window shows it: its name, "type N" for a
// value without one, the empty text for none (0).
std::string OrbitTypeText(unsigned flags);

// The flags set in `flags`, named and joined by ", " in bit order.
std::string FlagsText(unsigned flags);

}  // namespace mpcorb
