#include "text/fixed_text.h"

#include <charconv>
#include <system_error>

namespace mpcorb {

std::string FixedText(double value, int decimals, char decimalSeparator) {
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return {};
  std::string written(text, result.ptr);
  for (char& c : written) {
    if (c == '.') c = decimalSeparator;
  }
  return written;
}

}  // namespace mpcorb
