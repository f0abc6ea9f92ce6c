#pragma once

#include <string>

namespace mpcorb {

// `value` in fixed notation with `decimals` decimals, `decimalSeparator` in
// place of the point, whatever the program's locale: "2453435.5", "1,1333890".
// Empty where the text would not fit 63 characters, which no value of the
// catalogue's columns comes near.
std::string FixedText(double value, int decimals, char decimalSeparator);

}  // namespace mpcorb
