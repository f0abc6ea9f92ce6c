#include "comparison/decimal_separator.h"

#include <QString>

namespace mpcorb {

char DecimalSeparatorOf(const QLocale& locale) {
  const QString point = locale.decimalPoint();
  if (point.size() == 1 && point.front().unicode() <= 0xFF) {
    return static_cast<char>(point.front().unicode());
  }
  return '.';
}

}  // namespace mpcorb
