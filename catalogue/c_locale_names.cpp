#include "catalogue/c_locale_names.h"

namespace mpcorb {

bool CLocaleNamesEqual(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldedLatin1(a[i]) != FoldedLatin1(b[i])) return false;
  }
  return true;
}

}  // namespace mpcorb
