#pragma once

#include <QLocale>
#include <string>

#include "catalogue/record_search.h"

namespace mpcorb {

// The user locale's case-insensitive comparison of a record's name with the
// search text, both whole; texts are bytes, one Latin-1 character a byte.
// Building it takes some milliseconds (it learns the locale's collation); copies
// share one state, so use them from one thread at a time.
NameComparison MakeLocaleNameComparison(const QLocale& locale);

// The Latin-1 characters (as bytes) that the comparison for `locale` compares by
// a table of its own; a text holding any other goes to the collator. The table
// leaves nothing out of the collator's answer; this only shows how much of the
// work it takes on.
std::string CharactersComparedDirectly(const QLocale& locale);

// The decimal separator of `locale` as one byte: its decimal point where that
// is a Latin-1 character, '.' otherwise.
char DecimalSeparatorOf(const QLocale& locale);

}  // namespace mpcorb
