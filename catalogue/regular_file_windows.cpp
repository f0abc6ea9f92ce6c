// The existence test on Windows, by the wide API so that any name arrives whole.
#include <windows.h>

#include "catalogue/catalogue_loader.h"

namespace mpcorb {

bool IsRegularFile(const std::filesystem::path& path) {
  // A path with a NUL in it would name a different file to the system; one that
  // ends in a separator names a folder, though Windows finds a file by it.
  const std::wstring& native = path.native();
  if (native.empty() || native.find(L'\0') != native.npos) return false;
  if (native.back() == L'\\' || native.back() == L'/') return false;
  // Opened for its attributes only (no access asked, every sharing allowed), as
  // the loader will open it: a link is followed, a folder opens too and is told
  // apart by its attributes, a device or a pipe by its type.
  const HANDLE handle = ::CreateFileW(
      path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION information{};
  const bool regular = ::GetFileType(handle) == FILE_TYPE_DISK &&
                       ::GetFileInformationByHandle(handle, &information) &&
                       !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  ::CloseHandle(handle);
  return regular;
}

}  // namespace mpcorb
