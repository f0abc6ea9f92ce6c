#pragma once

#include <QLocale>

#include "comparison/collation_table.h"
#include "comparison/collator_call.h"

namespace mpcorb {

// The name comparison's table for `locale` once `collator`, the collator of
// that locale, has confirmed it; otherwise a table that leaves every
// comparison to the collator.
//
// In the C locale QCollator compares the UTF-16 code units one by one after
// Unicode case folding, and the lengths: the table holds each Latin-1
// character's folded form. Otherwise it comes from the collator Qt is built
// on (CollationDataTable): from its data, or learned by asking it. Either way
// a character takes the class of its folded form (FoldedCase), as the
// collator is given texts folded.
ClassTable CheckedTable(const QLocale& locale, CollatorCall& collator);

// Whether `table` gives the answers of `collator` on every pair of single
// characters in it, on each ignorable character inside a text, and on a sample
// of short texts made to be near one another.
bool AgreesWithCollator(const ClassTable& table, CollatorCall& collator);

}  // namespace mpcorb
