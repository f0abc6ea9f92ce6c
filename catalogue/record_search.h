#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "decoding/record_list.h"

namespace mpcorb {

// Whether a record's name and the search text are equal for the user.
using NameComparison = std::function<bool(std::string_view recordName, std::string_view searchText)>;

// The number that `searchText` (trimmed) searches for, or 0 where it searches by
// name: a packed number stands for its number (a0191 for 360191, X0001 for
// 330001, ~0000 for 620000) before any integer reading, so that no packed
// number reads as hexadecimal; otherwise the text read as an integer ("433",
// "+433", "$1B1", "0x1B1"), where that is above 0.
std::int32_t SearchNumber(std::string_view searchText) noexcept;

// The index of the first line of `records` that matches `searchText` (trimmed,
// not empty), or no value. A text with a SearchNumber searches by number: a
// line matches where its record number (ReadNumberColumns) is that number.
// Any other text searches by name: a line matches where its packed form is
// the text byte for byte, or its Name or readable designation
// (ReadSearchedTexts) equals the text by `namesEqual`. Either way every line
// is looked at, and lines with blank number columns are passed over. Changes
// nothing and never throws of its own.
std::optional<std::size_t> FindRecord(const RecordList& records, std::string_view searchText,
                                      const NameComparison& namesEqual);

// A search text of at most `maxLength` characters that finds `line` again:
// the number of a numbered record ("52387"); else its readable designation or
// its Name, where it fits and is not read as a number; else its packed form,
// which finds it unless it reads as a number itself (X00110, a form no MPC
// file has, with no name: no text finds such a line).
std::string RefindingText(std::string_view line, std::size_t maxLength);

}  // namespace mpcorb
