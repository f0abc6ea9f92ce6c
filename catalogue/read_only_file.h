#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <utility>

namespace mpcorb {

// Owns an open file descriptor and closes it.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) noexcept : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  ~UniqueFd() { reset(); }

  int get() const noexcept { return fd_; }
  void reset() noexcept;

 private:
  int fd_ = -1;
};

// A catalogue file opened for reading only. Its size is taken when it is opened:
// the whole file is read into a buffer of that size, and a file that shrinks
// afterwards shows as a read that ends early.
class ReadOnlyFile {
 public:
  // Opens `path`. Throws LoadError("Cannot open file PATH") where it cannot be
  // opened or is no regular file: a FIFO or device put in its place after the
  // existence test would never end (opening one does not wait for a writer).
  // PATH, here and below, is PathText(path).
  explicit ReadOnlyFile(const std::filesystem::path& path);

  // Takes an open descriptor, `size` being the bytes it is to be read for.
  ReadOnlyFile(UniqueFd fd, std::filesystem::path path, std::uint64_t size) noexcept;

  const std::filesystem::path& path() const noexcept { return path_; }
  std::uint64_t size() const noexcept { return size_; }

  // Reads the next `count` bytes into `into`. Throws LoadError("Cannot read file
  // PATH") where a read fails or the file ends before them.
  void ReadExactly(char* into, std::size_t count);

  // Closes the file; no read may follow.
  void Close() noexcept { fd_.reset(); }

 private:
  UniqueFd fd_;
  std::filesystem::path path_;
  std::uint64_t size_ = 0;
};

}  // namespace mpcorb
