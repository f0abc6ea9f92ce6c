#pragma once

#include <QLocale>

namespace mpcorb {

// The decimal separator of `locale` as one byte: its decimal point where that
// is a Latin-1 character, '.' otherwise.
char DecimalSeparatorOf(const QLocale& locale);

}  // namespace mpcorb
