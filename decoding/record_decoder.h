#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "decoding/record_list.h"
#include "decoding/record_name.h"
#include "decoding/record_view.h"

namespace mpcorb {

// The twelve display texts of one catalogue line. Never throws for any line:
// columns the line does not reach give empty texts. `decimalSeparator` is used
// in the Julian date of the epoch.
RecordView DecodeLine(std::string_view line, char decimalSeparator = '.');

// Line `index` of `records`; none where index is negative or not below the
// number of lines. The index is 64-bit: a catalogue of several GiB of short
// lines holds more than 2^31 of them.
std::optional<std::string_view> LineAt(const RecordList& records, std::int64_t index);

// DecodeLine of LineAt(records, index); the empty RecordView where there is no
// such line.
RecordView DecodeRecord(const RecordList& records, std::int64_t index, char decimalSeparator = '.');

}  // namespace mpcorb
