#pragma once

#include <optional>
#include <string_view>

namespace mpcorb {

// `text`, trimmed, read as one finite number in fixed notation (an optional
// '-', digits, an optional point and digits: "-12.5", "0.25", "7."), whatever
// the program's locale; no value for any other text, the empty text included.
// The value is the double nearest the decimal number, as std::from_chars gives
// it. Never throws or allocates. Fast for the few digits of a catalogue's
// column, which a list reads from every line.
std::optional<double> ReadFixedNumber(std::string_view text) noexcept;

}  // namespace mpcorb
