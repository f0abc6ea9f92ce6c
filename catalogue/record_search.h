#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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
// not empty), or no value. A text with a SearchNumber searches by number, any
// other by name: a line matches where its name (RecordName) or its readable
// designation (columns 167-194) equals the text by `namesEqual`, or its packed
// form (columns 1-7, trimmed) is the text byte for byte: in a packed form the
// case of a letter is part of the value, so a name or designation that is the
// packed form is compared as one. Changes nothing and never throws of its own.
std::optional<std::size_t> FindRecord(const RecordList& records, std::string_view searchText,
                                      const NameComparison& namesEqual);

}  // namespace mpcorb
