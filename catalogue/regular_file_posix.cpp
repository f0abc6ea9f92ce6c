// The existence test on POSIX systems: stat(2), which follows links.
#include <sys/stat.h>

#include "catalogue/catalogue_loader.h"

namespace mpcorb {

bool IsRegularFile(const std::filesystem::path& path) {
  // A path with a NUL in it would name a different file to the system.
  const auto& native = path.native();
  if (native.empty() || native.find('\0') != native.npos) return false;
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace mpcorb
