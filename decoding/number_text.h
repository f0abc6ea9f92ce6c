#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "astronomy/packed_number.h"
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

// Room for the longest NumberText: seven columns, or the eight digits of ~zzzz.
using NumberTextBuffer = ShortText<8>;

// The line's number as shown: a packed number in decimal (A0345 gives 100345);
// any other trimmed number columns without their leading '0' characters
// (00433 gives 433, K07T00A stays, 0000000 gives the empty text).
NumberTextBuffer NumberText(std::string_view line) noexcept;

// A NumberText names a provisional designation, not a number, when it begins
// with a capital letter or with '_' (the MPC's extended provisional form).
bool IsLetterLed(std::string_view numberText) noexcept;

// The line's number: its NumberText read as an integer; 0 where the line is
// letter-led or its NumberText is not an integer.
std::int32_t RecordNumber(std::string_view line) noexcept;

// What the number columns say of a line's record, read in one pass without
// building the NumberText: the one rule by which the window shows a Number or a
// designation and the search tells numbered records from the others.
struct NumberColumns {
  std::string_view trimmed;       // TrimmedNumberColumns of the line
  bool letterLed = false;         // IsLetterLed of its NumberText: no Number, the Name unpacked
  std::int32_t recordNumber = 0;  // RecordNumber of the line; numbered where above 0
};
NumberColumns ReadNumberColumns(std::string_view line) noexcept;

}  // namespace mpcorb
