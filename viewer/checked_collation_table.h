#pragma once

#include <QLocale>

#include "viewer/collation_table.h"
#include "viewer/collator_call.h"

namespace mpcorb {

// The name comparison's table for `locale` once `collator`, the collator of
// that locale, has confirmed it; otherwise a table that leaves every
// comparison to the collator.
//
// In the C locale QCollator compares the UTF-16 code units one by one after
// Unicode case folding, and the lengths: the table holds each Latin-1
// character's folded form. Otherwise it comes from the data of the collator Qt
// is built on (CollationDataTable), where the program can read that data.
ClassTable CheckedTable(const QLocale& locale, CollatorCall& collator);

}  // namespace mpcorb
