// Catalogue files on Windows: CreateFileW, so that any name arrives whole, and
// the C runtime's descriptor in binary mode on its handle, so that CR LF and
// Ctrl-Z reach the line splitter as they are in the file.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "catalogue/load_error.h"
#include "catalogue/path_text.h"
#include "catalogue/read_only_file.h"

namespace mpcorb {
namespace {

// _read() counts in an unsigned int; ask for less.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;

// A descriptor of a regular file on a disk and its size, or -1. While it is
// open, others may read the file but not write it (no write sharing), so what is
// read is the file as it was opened, bytes and size; a file that another program
// has open for writing is not opened at all. Delete sharing lets others rename or
// remove the file, which is then read whole: both need delete access only, which
// writes no byte, and a file made anew under the name is another file. Folders
// are not opened (that takes FILE_FLAG_BACKUP_SEMANTICS); devices and pipes are
// refused by type.
int OpenForReading(const std::filesystem::path& path, std::uint64_t& size) noexcept {
  // A path with a NUL in it would name a different file to the system.
  if (path.native().find(L'\0') != std::wstring::npos) return -1;
  const HANDLE handle = ::CreateFileW(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return -1;
  LARGE_INTEGER bytes{};
  if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileSizeEx(handle, &bytes)) {
    ::CloseHandle(handle);
    return -1;
  }
  // The descriptor owns the handle from here on: closing it closes the handle.
  const int fd = ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    ::CloseHandle(handle);
    return -1;
  }
  size = static_cast<std::uint64_t>(bytes.QuadPart);
  return fd;
}

}  // namespace

void UniqueFd::reset() noexcept {
  if (fd_ >= 0) ::_close(fd_);
  fd_ = -1;
}

ReadOnlyFile::ReadOnlyFile(const std::filesystem::path& path) : path_(path) {
  std::uint64_t size = 0;
  fd_ = UniqueFd(OpenForReading(path, size));
  if (fd_.get() < 0) throw LoadError("Cannot open file " + PathText(path));
  size_ = size;
}

void ReadOnlyFile::ReadExactly(char* into, std::size_t count) {
  while (count > 0) {
    const int got =
        ::_read(fd_.get(), into, static_cast<unsigned int>(std::min(count, kLargestRead)));
    if (got <= 0) {
      // 0 is the end of the file before the size it had when it was opened.
      throw LoadError("Cannot read file " + PathText(path_));
    }
    into += got;
    count -= static_cast<std::size_t>(got);
  }
}

}  // namespace mpcorb
