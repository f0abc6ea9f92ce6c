#pragma once

#include <optional>
#include <string>
#include <string_view>

// Minor-planet designations in the Minor Planet Center's packed form turned into
// their readable form (J95X00A gives 1995 XA, T1S3138 gives 3138 T-1, PLS2040
// gives 2040 P-L); readable texts pass through.
namespace mpcorb {

// True where `trimmedInput` is a readable name or designation already, which
// UnpackDesignation gives back as it stands: one that begins with 'A' to 'H',
// '1' or '2' (Ceres, 2007 TA).
constexpr bool IsReadableDesignation(std::string_view trimmedInput) noexcept {
  if (trimmedInput.empty()) return false;
  const char first = trimmedInput.front();
  return (first >= 'A' && first <= 'H') || first == '1' || first == '2';
}

// Writes the readable form of `input` (at most 255 characters) into `output`
// and returns true; returns false and leaves `output` untouched where the input
// is of no known form (the empty text included). `output` keeps its capacity, so
// a caller that reuses it allocates nothing per call.
bool UnpackDesignation(std::string_view input, std::string& output);

// The same, with no value for an input of no known form.
std::optional<std::string> UnpackDesignation(std::string_view input);

}  // namespace mpcorb
