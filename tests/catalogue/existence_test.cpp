// The existence test that decides whether Load does anything at all: only a
// regular file, or a link to one, is a catalogue file. Anything else would either
// fail to open or, like a FIFO or a device, never end.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "catalogue/catalogue_loader.h"
#include "loading_test_support.h"

namespace mpcorb {
namespace {

using testing::TempFolder;

struct ExistenceCase {
  const char* name;
  // The path to test, made in `folder` (as the test's own files are).
  std::string (*make)(const TempFolder& folder);
  bool exists;
};

// Failures name the case, not its bytes.
void PrintTo(const ExistenceCase& testCase, std::ostream* out) { *out << testCase.name; }

std::string PlainFile(const TempFolder& folder) {
  const std::string path = folder / "MPCORB.DAT";
  testing::WriteFile(path, "00001 line\n");
  return path;
}

std::string MakeSocket(const TempFolder& folder) {
  const std::string path = folder / "socket";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return path;  // too long: tests a missing file
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ::close(fd);  // the socket file stays
  return path;
}

const ExistenceCase kCases[] = {
    {"RegularFile", PlainFile, true},
    {"EmptyRegularFile",
     [](const TempFolder& folder) {
       testing::WriteFile(folder / "empty.dat", "");
       return folder / "empty.dat";
     },
     true},
    {"LinkToFile",
     [](const TempFolder& folder) {
       std::filesystem::create_symlink(PlainFile(folder), folder / "link");
       return folder / "link";
     },
     true},
    {"LinkToLinkToFile",
     [](const TempFolder& folder) {
       std::filesystem::create_symlink(PlainFile(folder), folder / "link1");
       std::filesystem::create_symlink(folder / "link1", folder / "link2");
       return folder / "link2";
     },
     true},
    {"EmptyPath", [](const TempFolder&) { return std::string(); }, false},
    {"Folder", [](const TempFolder& folder) { return folder.path().string(); }, false},
    {"FolderWithSlash", [](const TempFolder& folder) { return folder.path().string() + "/"; },
     false},
    {"MissingFile", [](const TempFolder& folder) { return folder / "missing.dat"; }, false},
    {"FileNameWithSlashAfterIt", [](const TempFolder& folder) { return PlainFile(folder) + "/"; },
     false},
    {"PathThroughAFile",
     [](const TempFolder& folder) { return PlainFile(folder) + "/MPCORB.DAT"; }, false},
    {"LinkToFolder",
     [](const TempFolder& folder) {
       std::filesystem::create_directory(folder / "sub");
       std::filesystem::create_symlink(folder / "sub", folder / "link");
       return folder / "link";
     },
     false},
    {"DanglingLink",
     [](const TempFolder& folder) {
       std::filesystem::create_symlink(folder / "nowhere", folder / "link");
       return folder / "link";
     },
     false},
    {"Fifo",
     [](const TempFolder& folder) {
       ::mkfifo((folder / "fifo").c_str(), 0600);
       return folder / "fifo";
     },
     false},
    {"LinkToFifo",
     [](const TempFolder& folder) {
       ::mkfifo((folder / "fifo").c_str(), 0600);
       std::filesystem::create_symlink(folder / "fifo", folder / "link");
       return folder / "link";
     },
     false},
    {"Socket", MakeSocket, false},
    {"NullDevice", [](const TempFolder&) { return std::string("/dev/null"); }, false},
    {"ZeroDevice", [](const TempFolder&) { return std::string("/dev/zero"); }, false},
    // Cut at the NUL the path would name the file; the path as given names nothing.
    {"NulInsidePath",
     [](const TempFolder& folder) { return PlainFile(folder) + std::string(1, '\0') + "x"; },
     false},
};

class IsRegularFileTest : public ::testing::TestWithParam<ExistenceCase> {};

TEST_P(IsRegularFileTest, AcceptsOnlyRegularFiles) {
  const TempFolder folder;
  const std::string path = GetParam().make(folder);
  EXPECT_EQ(IsRegularFile(path), GetParam().exists) << path;
}

INSTANTIATE_TEST_SUITE_P(Paths, IsRegularFileTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mpcorb
