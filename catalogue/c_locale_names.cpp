#include "catalogue/c_locale_names.h"

#include "text/letter_case.h"

namespace mpcorb {

bool CLocaleNamesEqual(std::string_view a, std::string_view b) noexcept {
  return EqualFolded(a, b);
}

}  // namespace mpcorb
