#include "tests/support/test_system.h"

namespace mpcorb::testing {

std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return {utf8.begin(), utf8.end()};
}

std::string ChildResult::Describe() const {
  std::string ending;
  if (timedOut) {
    ending = "killed after the watchdog's time";
  } else if (exited) {
    ending = "exited with " + std::to_string(exitCode);
  } else {
    ending = "ended by signal " + std::to_string(signal);
  }
  return ending + "; output: " + output + (errors.empty() ? "" : "; errors: " + errors);
}

}  // namespace mpcorb::testing
