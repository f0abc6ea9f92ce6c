// Files on Windows: the existence test and the reader take any name whole (the
// wide API), refuse what is no regular file on a disk, read a file that is
// removed while it is open, as on Linux, and let no other program write a file
// while it is read.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "catalogue/catalogue_loader.h"
#include "catalogue/load_error.h"
#include "catalogue/read_only_file.h"
#include "tests/support/catalogue_loading.h"
#include "tests/support/temp_folder.h"

namespace mpcorb {
namespace {

struct ExistenceCase {
  const char* what;
  std::wstring name;  // inside the folder, where a file "plain.dat" and a folder "sub" are
  bool regular;
};

TEST(WindowsFiles, TheExistenceTestKnowsARegularFileOnly) {
  testing::TempFolder folder;
  testing::WriteFile(folder.path() / "plain.dat", "00001 line\n");
  testing::WriteFile(folder.path() / L"\u03a9mega \u00e5.dat", "00001 line\n");
  std::filesystem::create_directory(folder.path() / "sub");
  const ExistenceCase cases[] = {
      {"a plain file", L"plain.dat", true},
      {"a name outside the ANSI code page", L"\u03a9mega \u00e5.dat", true},
      {"a trailing backslash", L"plain.dat\\", false},
      {"a trailing slash", L"plain.dat/", false},
      {"a folder", L"sub", false},
      {"no such file", L"missing.dat", false},
  };
  for (const ExistenceCase& c : cases) {
    EXPECT_EQ(IsRegularFile(folder.path() / c.name), c.regular) << c.what;
  }
  EXPECT_FALSE(IsRegularFile(L"NUL")) << "a device";
  EXPECT_FALSE(IsRegularFile(L"\\\\.\\NUL")) << "a device by its device path";
}

TEST(WindowsFiles, TheReaderRefusesAFolderAndADevice) {
  testing::TempFolder folder;
  for (const std::filesystem::path& path : {folder.path(), std::filesystem::path(L"NUL")}) {
    EXPECT_THROW(ReadOnlyFile{path}, LoadError) << path.string();
  }
}

TEST(WindowsFiles, AFileRemovedWhileReadIsReadWhole) {
  testing::TempFolder folder;
  const std::filesystem::path path = folder.path() / L"\u03a9.dat";
  std::string text;
  for (int i = 1; i <= 2000; ++i) text += "0000" + std::to_string(i % 10) + " line\r\n";
  testing::WriteFile(path, text);
  ReadOnlyFile file(path);
  ASSERT_TRUE(::DeleteFileW(path.c_str())) << "the reader must let others delete the file";
  EXPECT_EQ(testing::ReadWithAvailableMemory(std::move(file)).size(), 2000u);
}

struct OtherProgramCase {
  const char* what;
  DWORD access;
  DWORD share;
  bool letIn;
};

// What another program may do with the file while it is read: read it, rename it,
// but neither write nor append to it.
TEST(WindowsFiles, OthersMayReadAFileWhileItIsReadButNotWriteIt) {
  testing::TempFolder folder;
  const std::filesystem::path path = folder.path() / "shared.dat";
  testing::WriteFile(path, "00001 first\n");
  ReadOnlyFile file(path);
  const DWORD all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const OtherProgramCase cases[] = {
      {"a reader", GENERIC_READ, all, true},
      {"a renamer", DELETE, all, true},
      {"a writer", GENERIC_WRITE, all, false},
      {"an appender", FILE_APPEND_DATA, all, false},
      {"a writer that shares nothing", GENERIC_READ | GENERIC_WRITE, 0, false},
  };
  for (const OtherProgramCase& c : cases) {
    const HANDLE other = ::CreateFileW(path.c_str(), c.access, c.share, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    const DWORD error = ::GetLastError();
    EXPECT_EQ(other != INVALID_HANDLE_VALUE, c.letIn) << c.what;
    if (other != INVALID_HANDLE_VALUE) {
      ::CloseHandle(other);
    } else {
      EXPECT_EQ(error, static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << c.what;
    }
  }
  std::ofstream(path, std::ios::binary | std::ios::app) << "00002 added later\n";
  EXPECT_EQ(testing::ReadWithAvailableMemory(std::move(file)).size(), 1u);
}

TEST(WindowsFiles, AFileOpenForWritingIsNotRead) {
  testing::TempFolder folder;
  const std::filesystem::path path = folder.path() / "written.dat";
  testing::WriteFile(path, "00001 first\n");
  const HANDLE writer = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  EXPECT_THROW(ReadOnlyFile{path}, LoadError);
  ::CloseHandle(writer);
  EXPECT_NO_THROW(ReadOnlyFile{path});
}

}  // namespace
}  // namespace mpcorb
