#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "text/short_text.h"
#include "text/text.h"

// The number of a catalogue line: columns 1-7, where the MPC writes an object's
// number (plain or packed) or, for an unnumbered object, its packed provisional
// designation.
namespace mpcorb {

// Columns 1-7 of `line`, trimmed; leading zeros stay.
constexpr std::string_view TrimmedNumberColumns(std::string_view line) noexcept {
  return Trim(Columns(line, 1, 7));
}

// The value of an MPC packed number: five characters, a letter ('A'-'Z' = 10-35,
// 'a'-'z' = 36-61) and four digits (A0345 = 100345), or '~' and four base-62
// characters counted from 620000 (~0000 = 620000, ~zzzz = 15396335). No value
// for any other text.
std::optional<std::int32_t> PackedNumberValue(std::string_view trimmedNumberColumns) noexcept;

// Room for the longest NumberText: seven columns, or the eight digits of ~zzzz.
using NumberTextBuffer = ShortText<8>;

// The line's number as shown: a packed number in decimal (A0345 gives 100345);
// any other trimmed number columns without their leading '0' characters
// (00433 gives 433, K07T00A stays, 0000000 gives the empty text).
NumberTextBuffer NumberText(std::string_view line) noexcept;

// A NumberText names a provisional designation, not a number, when it begins
// with a capital letter or with '_' (the MPC's extended provisional form).
bool IsLetterLed(std::string_view numberText) noexcept;

// The line's NumberText read as an integer; 0 where it is not an integer.
std::int32_t RecordNumber(std::string_view line) noexcept;

// What a search needs of every line's number columns, read in one pass without
// building the NumberText.
struct NumberColumns {
  std::string_view trimmed;       // TrimmedNumberColumns of the line
  std::int32_t recordNumber = 0;  // RecordNumber of the line
};
NumberColumns ReadNumberColumns(std::string_view line) noexcept;

}  // namespace mpcorb
