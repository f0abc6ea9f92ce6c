// Arguments and file names on POSIX systems are bytes, passed on as they are.
#include "tools/probe_platform.h"

namespace mpcorb::probe {

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::filesystem::path ArgumentPath(std::string_view argument) {
  return std::filesystem::path(argument);
}

}  // namespace mpcorb::probe
