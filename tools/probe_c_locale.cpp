// The probe built without the window: names compared as in the C locale.
#include "catalogue/c_locale_names.h"
#include "tools/probe_locale.h"

namespace mpcorb::probe {

ProbeLocale UserLocale() { return {&CLocaleNamesEqual, '.'}; }

}  // namespace mpcorb::probe
