#pragma once

#include <string_view>

namespace mpcorb {

// True where `line` is an object's record: its trimmed number columns (1-7) are
// not empty and its epoch columns (21-25) name a valid date, read as the window
// reads the epoch for Osc Date. Header text, blank lines and rules are not.
bool IsRecordLine(std::string_view line) noexcept;

}  // namespace mpcorb
