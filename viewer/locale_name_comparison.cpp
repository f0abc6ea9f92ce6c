// Placeholder until the collator comparison lands.
#include "viewer/locale_name_comparison.h"

namespace mpcorb {
NameComparison MakeLocaleNameComparison(const QLocale&) {
  return [](std::string_view a, std::string_view b) { return a == b; };
}
char DecimalSeparatorOf(const QLocale&) { return '.'; }
}  // namespace mpcorb
