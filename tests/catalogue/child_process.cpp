// Child processes for the tests that change limits or user ids (POSIX only).
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "loading_test_support.h"

namespace mpcorb::testing {

int RunInChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    int code = 99;
    try {
      code = body();
    } catch (...) {
      code = 98;
    }
    ::_exit(code);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace mpcorb::testing
