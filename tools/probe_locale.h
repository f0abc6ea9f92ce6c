#pragma once

#include "catalogue/record_search.h"

namespace mpcorb::probe {

// How the probe compares names and writes the epoch's Julian date. A build
// with the window compares as the window does, in the user's locale; one
// without it as the C locale does. The build picks the source that defines it.
struct ProbeLocale {
  NameComparison namesEqual;
  char decimalSeparator = '.';
};
ProbeLocale UserLocale();

}  // namespace mpcorb::probe
