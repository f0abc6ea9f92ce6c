#pragma once

#include <QLocale>

#include "viewer/record_search.h"

namespace mpcorb {

// The user locale's case-insensitive comparison of a record's name with the
// search text, both whole; texts are bytes, one Latin-1 character a byte.
NameComparison MakeLocaleNameComparison(const QLocale& locale);

// The decimal separator of `locale` as one byte: its decimal point where that
// is a Latin-1 character, '.' otherwise.
char DecimalSeparatorOf(const QLocale& locale);

}  // namespace mpcorb
