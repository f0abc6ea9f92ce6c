#include "decoding/record_line.h"

#include "astronomy/epoch.h"
#include "decoding/number_text.h"
#include "text/text.h"

namespace mpcorb {

bool IsRecordLine(std::string_view line) noexcept {
  return !TrimmedNumberColumns(line).empty() &&
         PackedEpochDayNumber(Columns(line, 21, 5)).has_value();
}

}  // namespace mpcorb
