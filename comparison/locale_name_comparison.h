#pragma once

#include <QLocale>

#include "catalogue/record_search.h"

namespace mpcorb {

// The user locale's case-insensitive comparison of a record's name with the
// search text, both whole; texts are bytes, one Latin-1 character a byte.
// Building it takes some milliseconds (it learns the locale's collation); copies
// share one state, so use them from one thread at a time.
NameComparison MakeLocaleNameComparison(const QLocale& locale);

}  // namespace mpcorb
