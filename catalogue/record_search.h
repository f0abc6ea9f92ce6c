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
// number, any other by name: a line matches where its name, its packed form
// (columns 1-7) or its readable designation (columns 167-194) equals the text
// by `namesEqual`. Changes nothing and never throws of its own.
std::optional<std::size_t> FindRecord(const RecordList& records, std::string_view searchText,
                                      const NameComparison& namesEqual);

}  // namespace mpcorb
