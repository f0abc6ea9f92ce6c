#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace mpcorb {

// The text a failure is reported with: its message, with a full stop appended
// when the message's last character has a code above that of '.' (46).
std::string FailureReportText(std::string_view message);

// The report text of a caught exception: "Out of memory" for std::bad_alloc,
// otherwise its what().
std::string FailureReportText(const std::exception& failure);

}  // namespace mpcorb
