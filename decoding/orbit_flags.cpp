#include "decoding/orbit_flags.h"

#include <charconv>
#include <system_error>

#include "text/text.h"

namespace mpcorb {
namespace {

// The orbit types of the flags' low six bits, from two versions of the MPC's
// page. 1 to 10 are named as its current table names them
// (https://minorplanetcenter.net/iau/info/MPOrbitFormat.html), where 7 is
// "unused or internal MPC use only", no type. 14 to 17, which the current table
// leaves out and the MPC's Distant.txt of 2019 still writes, are named as the
// earlier table named them (http://tamkin1.eps.harvard.edu/iau/info/MPOrbitFormat.html).
// That table had no 1, and by 5, 6, 7 and 10 meant "Object with q < 1.381 AU",
// "Object with q < 1.523 AU", "Object with q < 1.665 AU" and "Centaur": a line
// written by its rules is shown with the current names of 5, 6 and 10, and 7 as
// "type 7".
constexpr OrbitType kOrbitTypes[] = {
    {1, "Atira"},
    {2, "Aten"},
    {3, "Apollo"},
    {4, "Amor"},
    {5, "Object with q < 1.665 AU"},
    {6, "Hungaria"},
    {8, "Hilda"},
    {9, "Jupiter Trojan"},
    {10, "Distant object"},
    {14, "Plutino"},
    {15, "Other resonant TNO"},
    {16, "Cubewano"},
    {17, "Scattered disk"},
};

// The flags the page documents above the orbit type, in bit order.
constexpr OrbitFlag kFlagNames[] = {
    {2048, "NEO"},
    {4096, "1-km NEO"},
    {8192, "one-opposition seen earlier"},
    {16384, "critical list"},
    {32768, "PHA"},
};

constexpr std::size_t kFlagsStart = 162;
constexpr std::size_t kFlagsLength = 4;

}  // namespace

std::span<const OrbitType> OrbitTypes() noexcept { return kOrbitTypes; }
std::span<const OrbitFlag> OrbitFlags() noexcept { return kFlagNames; }

std::optional<unsigned> ReadFlags(std::string_view line) noexcept {
  const std::string_view digits = Columns(line, kFlagsStart, kFlagsLength);
  if (digits.size() != kFlagsLength) return std::nullopt;
  unsigned value = 0;
  const char* const last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, value, 16);
  // Read into an unsigned value, a sign is no digit.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::string OrbitTypeText(unsigned flags) {
  const unsigned type = flags & kOrbitTypeBits;
  if (type == 0) return {};
  for (const OrbitType& named : kOrbitTypes) {
    if (named.value == type) return std::string(named.name);
  }
  return "type " + std::to_string(type);
}

std::string FlagsText(unsigned flags) {
  std::string text;
  for (const OrbitFlag& flag : kFlagNames) {
    if ((flags & flag.bit) == 0) continue;
    if (!text.empty()) text += ", ";
    text += flag.name;
  }
  return text;
}

}  // namespace mpcorb
