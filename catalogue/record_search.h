#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "decoding/record_list.h"

namespace mpcorb {

// Whether a record's name and the search text are equal for the user.
using NameComparison = std::function<bool(std::string_view recordName, std::string_view searchText)>;

// The index of the first line of `records` that matches `searchText` (trimmed,
// not empty), or no value. A text that reads as a positive integer searches by
// number, any other by name, compared with `namesEqual`. Changes nothing and
// never throws of its own.
std::optional<std::size_t> FindRecord(const RecordList& records, std::string_view searchText,
                                      const NameComparison& namesEqual);

}  // namespace mpcorb
