#include "hostile_support.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "tests/support/catalogue_lines.h"

namespace mpcorb::hostile {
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

// Reads the child's output until it closes the pipe, then reaps it; kills it
// at the deadline.
ChildResult Collect(pid_t child, Pipe& output, std::chrono::seconds watchdog) {
  output.CloseWrite();
  ChildResult result;
  const auto deadline = std::chrono::steady_clock::now() + watchdog;
  char buffer[65536];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      ::kill(child, SIGKILL);
      break;
    }
    pollfd wait{output.read(), POLLIN, 0};
    const int ready = ::poll(&wait, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) ThrowSystemError("poll");
    if (ready <= 0) continue;
    const ssize_t got = ::read(output.read(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    result.output.append(buffer, static_cast<std::size_t>(got));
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

}  // namespace

void WriteRepeated(const std::filesystem::path& path, std::string_view head,
                   std::string_view piece, std::size_t count) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(head.data(), static_cast<std::streamsize>(head.size()));
  constexpr std::size_t kChunk = 4 << 20;
  std::string chunk;
  const std::size_t pieceSize = std::max<std::size_t>(1, piece.size());
  const std::size_t piecesPerChunk = std::max<std::size_t>(1, kChunk / pieceSize);
  for (std::size_t i = 0; i < piecesPerChunk; ++i) chunk += piece;
  for (std::size_t left = count; left > 0;) {
    const std::size_t pieces = std::min(left, piecesPerChunk);
    out.write(chunk.data(), static_cast<std::streamsize>(pieces * piece.size()));
    left -= pieces;
  }
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string RecordLine(int number, std::string_view name) {
  char numberColumns[16];
  std::snprintf(numberColumns, sizeof numberColumns, "%05d  ", number);
  std::string head = numberColumns;
  // Columns 8-103 of object 1 as the MPC writes them.
  head += "  3.52  0.15 K0536 145.12345   73.45678   80.31234   10.59012  0.0785432  0.21412345"
          "   2.7661234";
  std::string line = testing::CatalogueLine(head, name.substr(0, 20));
  line.resize(202, ' ');
  return line;
}

std::string ChildResult::Describe() const {
  if (timedOut) return "killed after the watchdog's time; output: " + output;
  if (exited) return "exited with " + std::to_string(exitCode) + "; output: " + output;
  return "ended by signal " + std::to_string(signal) + "; output: " + output;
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
  return Collect(child, output, watchdog);
}

ChildResult RunProbe(const std::vector<std::string>& arguments, const ChildSetUp& setUp,
                     std::chrono::seconds watchdog) {
  std::vector<std::string> command{MPCORB_CATALOGUE_PROBE};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : command) argv.push_back(argument.data());
  argv.push_back(nullptr);

  Pipe output;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) ThrowSystemError("fork");
  if (child == 0) {
    const int input = ::open("/dev/null", O_RDONLY);
    const bool redirected = input >= 0 && ::dup2(input, STDIN_FILENO) >= 0 &&
                            ::dup2(output.write(), STDOUT_FILENO) >= 0;
    if (!redirected) ::_exit(125);
    if (setUp && !setUp()) ::_exit(126);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return Collect(child, output, watchdog);
}

std::string ProbeLines(std::size_t count) { return "lines\t" + std::to_string(count) + "\n"; }

bool LimitAddressSpace(std::size_t headroom) {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  if (!(statm >> pages)) return false;
  const rlim_t bytes = pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + headroom;
  const rlimit limit{bytes, bytes};
  return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

bool DropPrivileges() {
  if (::geteuid() != 0) return true;  // file permissions apply already
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 &&
         ::geteuid() == kNobody;
}

}  // namespace mpcorb::hostile
