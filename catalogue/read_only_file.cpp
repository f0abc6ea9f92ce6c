#include "catalogue/read_only_file.h"

#include <utility>

namespace mpcorb {

// Opening, reading and closing are the system's: read_only_file_posix.cpp and
// read_only_file_windows.cpp.

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    reset();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

ReadOnlyFile::ReadOnlyFile(UniqueFd fd, std::filesystem::path path,
                           std::uint64_t size) noexcept
    : fd_(std::move(fd)), path_(std::move(path)), size_(size) {}

}  // namespace mpcorb
