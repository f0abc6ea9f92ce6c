// The existence test that decides whether Load does anything at all: only a
// regular file, or a link to one, is a catalogue file. Anything else would either
// fail to open or, like a FIFO or a device, never end.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "catalogue/catalogue_loader.h"
#include "loading_test_support.h"
#include "tests/support/test_system.h"

namespace mpcorb {
namespace {

using testing::Device;
using testing::MakeSymbolicLink;
using testing::TempFolder;

struct ExistenceCase {
  const char* name;
  // The path to test, made in `folder` (as the test's own files are); throws
  // Unsupported where this system has no such thing.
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
  testing::MakeSocketFile(path);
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
       MakeSymbolicLink(PlainFile(folder), folder / "link");
       return folder / "link";
     },
     true},
    {"LinkToLinkToFile",
     [](const TempFolder& folder) {
       MakeSymbolicLink(PlainFile(folder), folder / "link1");
       MakeSymbolicLink(folder / "link1", folder / "link2");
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
       MakeSymbolicLink(folder / "sub", folder / "link");
       return folder / "link";
     },
     false},
    {"DanglingLink",
     [](const TempFolder& folder) {
       MakeSymbolicLink(folder / "nowhere", folder / "link");
       return folder / "link";
     },
     false},
    {"Fifo",
     [](const TempFolder& folder) {
       testing::MakeFifo(folder / "fifo");
       return folder / "fifo";
     },
     false},
    {"LinkToFifo",
     [](const TempFolder& folder) {
       testing::MakeFifo(folder / "fifo");
       MakeSymbolicLink(folder / "fifo", folder / "link");
       return folder / "link";
     },
     false},
    {"Socket", MakeSocket, false},
    {"NullDevice", [](const TempFolder&) { return Device("null").string(); }, false},
    {"ZeroDevice", [](const TempFolder&) { return Device("zero").string(); }, false},
    // Cut at the NUL the path would name the file; the path as given names nothing.
    {"NulInsidePath",
     [](const TempFolder& folder) { return PlainFile(folder) + std::string(1, '\0') + "x"; },
     false},
};

class IsRegularFileTest : public ::testing::TestWithParam<ExistenceCase> {};

TEST_P(IsRegularFileTest, AcceptsOnlyRegularFiles) {
  const TempFolder folder;
  std::string path;
  MPCORB_SKIP_IF_UNSUPPORTED(path = GetParam().make(folder));
  EXPECT_EQ(IsRegularFile(path), GetParam().exists) << path;
}

INSTANTIATE_TEST_SUITE_P(Paths, IsRegularFileTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mpcorb
