#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Minor-planet numbers as the Minor Planet Center packs them into five
// characters: a letter for the ten thousands from 100000 on (A0345 is 100345,
// a0345 is 360345), and '~' with four base-62 characters from 620000 on.
namespace mpcorb {

// The value of a packed number: a letter ('A'-'Z' = 10-35, 'a'-'z' = 36-61) and
// four digits (A0345 = 100345), or '~' and four base-62 characters counted from
// 620000 (~0000 = 620000, ~zzzz = 15396335). The case of a letter is part of the
// value. No value for any other text, the plain digits of numbers below 100000
// included.
std::optional<std::int32_t> PackedNumberValue(std::string_view text) noexcept;

}  // namespace mpcorb
