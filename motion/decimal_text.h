#pragma once

#include <optional>
#include <string_view>

// The one reader of decimal numbers in the motion layer: a record's columns
// and a site's figures are read alike.
namespace mpcorb {

// The number `text` holds, blanks around it ignored, in the C locale whatever
// the user's: an optional sign ("+" or "-", one of them), digits with an
// optional point and exponent. No value for an empty text, anything after the
// number, a second sign ("+-2.68631", which std::from_chars would read as
// -2.68631), or a value that is not finite.
std::optional<double> ReadDecimal(std::string_view text) noexcept;

}  // namespace mpcorb
