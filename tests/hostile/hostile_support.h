#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the hostile-file tests share: temporary folders that go away however a
// test ends, child processes that cannot hang a test, and the probe.
#include "tests/support/temp_folder.h"
#include "tests/support/test_system.h"

namespace mpcorb::hostile {

// The shared temporary folder, whose paths these tests build on as paths.
class TempDir : public testing::TempFolder {
 public:
  std::filesystem::path operator/(std::string_view name) const { return path() / name; }
};
using testing::WriteFile;

// Writes `count` copies of `piece` after `head`, a few megabytes at a time, so
// that gigabyte files are made without holding them in memory.
void WriteRepeated(const std::filesystem::path& path, std::string_view head,
                   std::string_view piece, std::size_t count);

// A catalogue line of the MPCORB layout for object `number`, with `name` in
// columns 175-194; without its line break.
std::string RecordLine(int number, std::string_view name);

using testing::ChildResult;
using testing::kWatchdog;
using testing::LimitAddressSpace;
using testing::RunInChild;
using testing::DropPrivileges;

// AddressSanitizer reserves terabytes of address space for its shadow memory,
// so no address-space limit leaves it room to start.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MPCORB_HOSTILE_UNDER_ASAN
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(MPCORB_HOSTILE_UNDER_ASAN)
inline constexpr bool kUnderAddressSanitizer = true;
#else
inline constexpr bool kUnderAddressSanitizer = false;
#endif
inline constexpr const char* kNoLimitUnderSanitizer =
    "AddressSanitizer reserves more address space than any limit allows";

// Why no address-space limit can be set here; nullptr where one can.
inline const char* NoAddressSpaceLimit() {
  return kUnderAddressSanitizer ? kNoLimitUnderSanitizer : testing::NoResourceLimits();
}

// What a child process does between fork and exec, such as dropping
// privileges or lowering a limit; returns false when that failed.
using ChildSetUp = std::function<bool()>;

// Runs the catalogue probe with `arguments` (stdin from the null device), under
// the same watchdog.
ChildResult RunProbe(const std::vector<std::string>& arguments, const ChildSetUp& setUp = {},
                     std::chrono::seconds watchdog = kWatchdog);

// `text` as the probe prints it: backslashes doubled. The temporary folder's
// paths hold no other byte that the probe escapes.
std::string ProbeText(std::string_view text);

// The probe's answer to `find FILE` for a file it loaded: "lines", a TAB and
// the number of lines.
std::string ProbeLines(std::size_t count);

}  // namespace mpcorb::hostile
