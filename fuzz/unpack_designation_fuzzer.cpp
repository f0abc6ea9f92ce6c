// UnpackDesignation over any text: it never fails, its result fits a text of
// the decoding routines, and an input of no known form leaves the output as the
// caller had it.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "astronomy/designation.h"
#include "fuzz/property_check.h"
#include "text/text.h"

namespace {

// Longer than any text a caller can hold, so that the cut is exercised without
// letting the fuzzer spend its time on megabyte inputs.
constexpr std::size_t kLongestInput = 2 * mpcorb::kMaxTextLength;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  using mpcorb::fuzz::Require;
  if (size > kLongestInput) return 0;
  const std::string_view input = mpcorb::fuzz::AsText(data, size);

  // A result left over from an earlier call must not survive into this one.
  static const std::string kEarlier = "earlier result";
  std::string output = kEarlier;
  const bool known = mpcorb::UnpackDesignation(input, output);
  if (known) {
    Require(output.size() <= mpcorb::kMaxTextLength, "result of at most 255 characters", output);
    // A text that begins as a readable designation or number comes back as given.
    const std::string_view trimmed = mpcorb::Trim(input);
    const char first = trimmed.empty() ? '\0' : trimmed.front();
    if ((first >= 'A' && first <= 'H') || first == '1' || first == '2') {
      Require(output == input.substr(0, mpcorb::kMaxTextLength), "readable text passes through",
              output);
    }
  } else {
    Require(output == kEarlier, "output untouched for an input of no known form", output);
  }

  const std::optional<std::string> value = mpcorb::UnpackDesignation(input);
  Require(value.has_value() == known, "both forms agree on whether the input is known", input);
  if (value) Require(*value == output, "both forms give the same result", *value);

  // The same call into a reused buffer, as the search does for every line.
  std::string reused(300, 'x');
  reused.clear();
  if (mpcorb::UnpackDesignation(input, reused)) {
    Require(reused == output, "result independent of the buffer it is written into", reused);
  }
  return 0;
}
