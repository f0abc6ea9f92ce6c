// The reading of a record's elements for any x86-64, as a single object's
// motion reads it: its build options are this file's.
#include "motion/record_elements_body.h"

namespace mpcorb {

RecordElements ReadRecordElements(std::string_view line, EpochMemo& epochs) noexcept {
  return ReadRecordElementsBody(line, epochs);
}

}  // namespace mpcorb
