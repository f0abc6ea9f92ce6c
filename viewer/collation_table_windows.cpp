// On Windows QCollator compares with the system's own collation (CompareStringEx),
// whose tables the program cannot read: no character class can be known to hold
// in every text, so outside the C locale every comparison goes to the collator.
#include "viewer/collation_table.h"

namespace mpcorb {

std::optional<ClassTable> CollationDataTable(const QLocale&) { return std::nullopt; }

}  // namespace mpcorb
