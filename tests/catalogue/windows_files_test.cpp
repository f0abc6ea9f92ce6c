// Files on Windows: the existence test and the reader take any name whole (the
// wide API), refuse what is no regular file on a disk, and read a file that is
// removed or grown while it is open, as on Linux.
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

TEST(WindowsFiles, AFileGrownWhileReadIsReadToItsSizeThen) {
  testing::TempFolder folder;
  const std::filesystem::path path = folder.path() / "growing.dat";
  testing::WriteFile(path, "00001 first\n");
  ReadOnlyFile file(path);
  std::ofstream(path, std::ios::binary | std::ios::app) << "00002 added later\n";
  const RecordList records = testing::ReadWithAvailableMemory(std::move(file));
  ASSERT_EQ(records.size(), 1u) << "the writer must be let in, and its bytes left out";
}

}  // namespace
}  // namespace mpcorb
