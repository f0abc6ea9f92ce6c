#pragma once

#include <string_view>

// The C locale's case-insensitive comparison of names, which are bytes, one
// Latin-1 character a byte.
namespace mpcorb {

// Whether `a` and `b` are equal once their case is folded (FoldedCase), as
// QCollator finds them in the C locale.
bool CLocaleNamesEqual(std::string_view a, std::string_view b) noexcept;

}  // namespace mpcorb
