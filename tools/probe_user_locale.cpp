// The probe built with the window: names compared as the window compares them.
#include <QLocale>

#include "tools/probe_locale.h"
#include "comparison/decimal_separator.h"
#include "comparison/locale_name_comparison.h"

namespace mpcorb::probe {

ProbeLocale UserLocale() {
  const QLocale locale = QLocale::system();
  return {MakeLocaleNameComparison(locale), DecimalSeparatorOf(locale)};
}

}  // namespace mpcorb::probe
