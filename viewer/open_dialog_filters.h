#pragma once

#include <array>

namespace mpcorb {

// The Open dialog's name filters, Qt's and Windows' alike: what the user reads
// is the caption with the patterns in brackets.
struct NameFilter {
  const char* caption;
  const char* patterns;  // separated by blanks
};

inline constexpr std::array<NameFilter, 2> kCatalogueNameFilters = {{
    {"MPCORB catalogues", "*.DAT *.dat *.txt *.gz"},
    {"All files", "*"},
}};

}  // namespace mpcorb
