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

// How a child process ended and what it wrote.
struct ChildResult {
  bool exited = false;   // ended by itself, with `exitCode`
  int exitCode = -1;
  bool timedOut = false;  // killed by the watchdog
  int signal = 0;         // the signal that ended it, if any
  std::string output;     // its standard output (for RunInChild: the text the job returned)

  // How it ended, for failure messages.
  std::string Describe() const;
};

inline constexpr std::chrono::seconds kWatchdog{60};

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

// Lowers this process's address-space limit to what it has mapped now and
// `headroom` bytes more; false where that failed.
bool LimitAddressSpace(std::size_t headroom);

// Runs `job` in a forked child and gives back the text it returns. The child
// is killed when it takes longer than `watchdog`, so a job that hangs fails
// the test instead of stopping the suite.
ChildResult RunInChild(const std::function<std::string()>& job,
                       std::chrono::seconds watchdog = kWatchdog);

// What a child process does between fork and exec, such as dropping
// privileges or lowering a limit; returns false when that failed.
using ChildSetUp = std::function<bool()>;

// Runs the catalogue probe with `arguments` (stdin from /dev/null), under the
// same watchdog.
ChildResult RunProbe(const std::vector<std::string>& arguments, const ChildSetUp& setUp = {},
                     std::chrono::seconds watchdog = kWatchdog);

// The probe's answer to `find FILE` for a file it loaded: "lines", a TAB and
// the number of lines.
std::string ProbeLines(std::size_t count);

// Gives up root's rights for those of the unprivileged user 65534, so that
// file permissions apply; false where that is not possible.
bool DropPrivileges();

}  // namespace mpcorb::hostile
