// Catalogue files on POSIX systems: open(2), fstat(2), read(2).
#include "catalogue/read_only_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "catalogue/load_error.h"
#include "catalogue/path_text.h"

namespace mpcorb {
namespace {

// read() moves at most about 2 GiB at a time on Linux; ask for less.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;

int OpenForReading(const std::filesystem::path& path) noexcept {
  // A path with a NUL in it would name a different file to the system.
  if (path.native().find('\0') != std::string::npos) return -1;
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

}  // namespace

void UniqueFd::reset() noexcept {
  // No retry on EINTR: on Linux the descriptor is closed whatever close() returns.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path)
    : fd_(OpenForReading(path)), path_(path) {
  struct stat status {};
  if (fd_.get() < 0 || ::fstat(fd_.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    throw LoadError("Cannot open file " + PathText(path));
  }
  // O_NONBLOCK served the open only; reads of a regular file wait for the disk.
  const int flags = ::fcntl(fd_.get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd_.get(), F_SETFL, flags & ~O_NONBLOCK);
  size_ = static_cast<std::uint64_t>(status.st_size);
}

void ReadOnlyFile::ReadExactly(char* into, std::size_t count) {
  while (count > 0) {
    const ssize_t got = ::read(fd_.get(), into, std::min(count, kLargestRead));
    if (got > 0) {
      into += got;
      count -= static_cast<std::size_t>(got);
    } else if (got < 0 && errno == EINTR) {
      continue;
    } else {
      // 0 is the end of the file before the size it had when it was opened.
      throw LoadError("Cannot read file " + PathText(path_));
    }
  }
}

}  // namespace mpcorb
