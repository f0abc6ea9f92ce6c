#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What tests ask of the operating system: special files, rights, resource
// limits and child processes. One source file a system answers it; where the
// system has no such thing, the test skips with the reason.
namespace mpcorb::testing {

// Thrown where this system cannot make what a test asks for; its text is the
// reason the test skips.
class Unsupported : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs `statement`; where it throws Unsupported, the test skips with the reason.
#define MPCORB_SKIP_IF_UNSUPPORTED(statement)                    \
  try {                                                         \
    statement;                                                  \
  } catch (const ::mpcorb::testing::Unsupported& unsupported) { \
    GTEST_SKIP() << unsupported.what();                         \
  }

// A FIFO at `path`.
void MakeFifo(const std::filesystem::path& path);
// A symbolic link at `link` to `target`, a file or a folder.
void MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link);
// A UNIX socket bound at `path`, whose file stays when the socket is closed.
void MakeSocketFile(const std::filesystem::path& path);
// The path whose name is `utf8` (on POSIX: these bytes whatever they are);
// throws Unsupported where no file can have that name.
std::filesystem::path PathOfUtf8(std::string_view utf8);
// Throws Unsupported where this system lets no file have the name `path`.
void CheckFileNameAllowed(const std::filesystem::path& path);
// The name of `path` in UTF-8 (on POSIX: its bytes), as the loader's messages
// and the probe's arguments give it.
std::string Utf8Of(const std::filesystem::path& path);
// The character device of this name on Linux ("null", "zero", "urandom").
std::filesystem::path Device(std::string_view linuxName);
// Takes every right to `path` away, so that its owner cannot read it either.
void TakeAwayReadRight(const std::filesystem::path& path);
// A descriptor of `path` open for writing only, which every read refuses.
int OpenForWritingOnly(const std::filesystem::path& path);

// Whether this process runs as the superuser, whom no file permission stops.
bool RunsAsRoot();
// Gives up root's rights for those of the unprivileged user 65534, so that
// file permissions apply; false where that is not possible.
bool DropPrivileges();

// Why a child's locale cannot be chosen by its environment (LC_ALL) here;
// nullptr where it can.
const char* NoLocaleOfTheCallersChoice();

// Why this system sets no resource limits; nullptr where it does.
const char* NoResourceLimits();
// Lowers this process's address-space limit to what it has mapped now and
// `headroom` bytes more; false where that failed.
bool LimitAddressSpace(std::uint64_t headroom);
// Lowers this process's soft data-size limit to `bytes`; false where that failed.
bool LimitDataSize(std::uint64_t bytes);

// How a child process ended and what it wrote.
struct ChildResult {
  bool exited = false;  // ended by itself, with `exitCode`
  int exitCode = -1;
  bool timedOut = false;  // killed by the watchdog
  int signal = 0;         // the signal that ended it, if any
  std::string output;     // its standard output (for RunInChild: the text the job returned)
  std::string errors;     // its standard error (RunProgram only)

  // How it ended, for failure messages.
  std::string Describe() const;
};

inline constexpr std::chrono::seconds kWatchdog{60};

// Runs `job` in a child process and gives back the text it returns; the child
// is killed when it takes longer than `watchdog`, so a job that hangs fails
// the test instead of stopping the suite. Where the system cannot fork (Windows),
// the job runs in this process: set no limit in it there.
ChildResult RunInChild(const std::function<std::string()>& job,
                       std::chrono::seconds watchdog = kWatchdog);

struct ProgramOptions {
  // Variables "NAME=value" set for the child over this process's environment.
  std::vector<std::string> environment;
  // What the child does between fork and exec, such as dropping privileges or
  // lowering a limit; false when that failed. POSIX only.
  std::function<bool()> setUp;
  std::chrono::seconds watchdog = kWatchdog;
};

// Runs `program` with `arguments` (UTF-8), no shell between, standard input
// from the null device, its standard output and error taken apart.
ChildResult RunProgram(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments,
                       const ProgramOptions& options = {});

}  // namespace mpcorb::testing
