#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "tests/support/test_system.h"

extern char** environ;

namespace mpcorb::testing {
namespace {

constexpr uid_t kNobody = 65534;

[[noreturn]] void ThrowSystemError(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Both ends of a pipe, closed when it goes.
class Pipe {
 public:
  Pipe() {
    if (pipe2(ends_, O_CLOEXEC) != 0) ThrowSystemError("pipe2");
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int read() const noexcept { return ends_[0]; }
  int write() const noexcept { return ends_[1]; }
  void CloseRead() noexcept { Close(ends_[0]); }
  void CloseWrite() noexcept { Close(ends_[1]); }

 private:
  static void Close(int& end) noexcept {
    if (end >= 0) ::close(end);
    end = -1;
  }
  int ends_[2] = {-1, -1};
};

void WriteAll(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// Reads the child's output and errors until it closes both pipes, then reaps
// it; kills it at the deadline.
ChildResult Collect(pid_t child, Pipe& output, Pipe* errors, std::chrono::seconds watchdog) {
  output.CloseWrite();
  if (errors != nullptr) errors->CloseWrite();
  ChildResult result;
  const auto deadline = std::chrono::steady_clock::now() + watchdog;
  pollfd ends[2] = {{output.read(), POLLIN, 0}, {errors ? errors->read() : -1, POLLIN, 0}};
  std::string* texts[2] = {&result.output, &result.errors};
  char buffer[65536];
  while (ends[0].fd >= 0 || ends[1].fd >= 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      ::kill(child, SIGKILL);
      break;
    }
    const int ready = ::poll(ends, 2, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) ThrowSystemError("poll");
    for (int end = 0; ready > 0 && end < 2; ++end) {
      if (ends[end].fd < 0 || ends[end].revents == 0) continue;
      const ssize_t got = ::read(ends[end].fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        ends[end].fd = -1;  // poll leaves a negative descriptor alone
        continue;
      }
      texts[end]->append(buffer, static_cast<std::size_t>(got));
    }
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) ThrowSystemError("waitpid");
  }
  if (WIFEXITED(status)) {
    result.exited = true;
    result.exitCode = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  return result;
}

std::uint64_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  if (!(statm >> pages)) return 0;
  return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace

void MakeFifo(const std::filesystem::path& path) {
  if (::mkfifo(path.c_str(), 0600) != 0) ThrowSystemError("mkfifo");
}

void MakeSymbolicLink(const std::filesystem::path& target, const std::filesystem::path& link) {
  std::filesystem::create_symlink(target, link);
}

void MakeSocketFile(const std::filesystem::path& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = path.string();
  if (name.size() >= sizeof address.sun_path) {
    throw Unsupported("a UNIX socket's path is shorter than " + name);
  }
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const bool bound =
      fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  if (fd >= 0) ::close(fd);
  if (!bound) throw Unsupported("cannot bind a UNIX socket at " + name);
}

std::filesystem::path PathOfUtf8(std::string_view utf8) { return utf8; }

void CheckFileNameAllowed(const std::filesystem::path&) {}

std::filesystem::path Device(std::string_view linuxName) {
  return std::filesystem::path("/dev") / linuxName;
}

void TakeAwayReadRight(const std::filesystem::path& path) {
  std::filesystem::permissions(path, std::filesystem::perms::none);
}

int OpenForWritingOnly(const std::filesystem::path& path) {
  return ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
}

bool RunsAsRoot() { return ::geteuid() == 0; }

bool DropPrivileges() {
  if (::geteuid() != 0) return true;  // file permissions apply already
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
         ::geteuid() == kNobody;
}

const char* NoLocaleOfTheCallersChoice() { return nullptr; }

const char* NoResourceLimits() { return nullptr; }

bool LimitAddressSpace(std::uint64_t headroom) {
  const std::uint64_t inUse = AddressSpaceInUse();
  if (inUse == 0) return false;
  const rlimit limit{inUse + headroom, inUse + headroom};
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

bool LimitDataSize(std::uint64_t bytes) {
  rlimit limit{};
  ::getrlimit(RLIMIT_DATA, &limit);
  limit.rlim_cur = bytes;
  return ::setrlimit(RLIMIT_DATA, &limit) == 0;
}

ChildResult RunInChild(const std::function<std::string()>& job, std::chrono::seconds watchdog) {
  Pipe output;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) ThrowSystemError("fork");
  if (child == 0) {
    output.CloseRead();
    int code = 0;
    try {
      WriteAll(output.write(), job());
    } catch (const std::exception& failure) {
      WriteAll(output.write(), std::string("uncaught: ") + failure.what());
      code = 3;
    } catch (...) {
      code = 4;
    }
    // Leave at once: the parent's test framework must not run twice.
    ::_exit(code);
  }
  return Collect(child, output, nullptr, watchdog);
}

ChildResult RunProgram(const std::filesystem::path& program,
                       const std::vector<std::string>& arguments, const ProgramOptions& options) {
  std::vector<std::string> command{program.string()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : command) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // The variables asked for, then this process's that they do not replace.
  std::vector<std::string> environment = options.environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string_view text = *variable;
    const std::string_view name = text.substr(0, text.find('=') + 1);
    const bool replaced = std::any_of(environment.begin(), environment.end(),
                                      [&](const std::string& set) { return set.starts_with(name); });
    if (!replaced) environment.emplace_back(text);
  }
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);

  Pipe output;
  Pipe errors;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) ThrowSystemError("fork");
  if (child == 0) {
    const int input = ::open("/dev/null", O_RDONLY);
    const bool redirected = input >= 0 && ::dup2(input, STDIN_FILENO) >= 0 &&
                            ::dup2(output.write(), STDOUT_FILENO) >= 0 &&
                            ::dup2(errors.write(), STDERR_FILENO) >= 0;
    if (!redirected) ::_exit(125);
    if (options.setUp && !options.setUp()) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  return Collect(child, output, &errors, options.watchdog);
}

}  // namespace mpcorb::testing
