// Paths that name something other than a regular file: a device that never
// ends, a FIFO that blocks its reader, a socket, links to them, a folder.
// Loading them would hang or fill memory; nothing happens instead, at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "catalogue/catalogue_loader.h"
#include "hostile_support.h"

namespace mpcorb::hostile {
namespace {

using testing::Device;

struct SpecialFileCase {
  const char* name;
  // Makes the thing in `dir` and gives its path; throws Unsupported where this
  // system has no such thing.
  std::function<std::string(const TempDir& dir)> make;
};

void PrintTo(const SpecialFileCase& c, std::ostream* out) { *out << c.name; }

std::string Fifo(const TempDir& dir) {
  const auto path = dir / "catalogue.fifo";
  testing::MakeFifo(path);
  return path.string();
}

std::string Link(const TempDir& dir, const std::filesystem::path& target) {
  const auto path = dir / "link";
  testing::MakeSymbolicLink(target, path);
  return path.string();
}

const SpecialFileCase kSpecialFiles[] = {
    {"DevZero", [](const TempDir&) { return Device("zero").string(); }},
    {"DevNull", [](const TempDir&) { return Device("null").string(); }},
    {"DevUrandom", [](const TempDir&) { return Device("urandom").string(); }},
    {"Fifo", Fifo},
    {"LinkToDevZero", [](const TempDir& dir) { return Link(dir, Device("zero")); }},
    {"LinkToFifo", [](const TempDir& dir) { return Link(dir, Fifo(dir)); }},
    {"Folder", [](const TempDir& dir) { return dir.path().string(); }},
    {"LinkToFolder", [](const TempDir& dir) { return Link(dir, dir.path()); }},
    {"DanglingLink", [](const TempDir& dir) { return Link(dir, dir / "missing"); }},
    {"Missing", [](const TempDir& dir) { return (dir / "missing").string(); }},
    {"Empty", [](const TempDir&) { return std::string(); }},
};

class SpecialFile : public ::testing::TestWithParam<SpecialFileCase> {};

TEST_P(SpecialFile, IsNoCatalogueAndTheProbeFindsNothing) {
  TempDir dir;
  std::string path;
  MPCORB_SKIP_IF_UNSUPPORTED(path = GetParam().make(dir));
  EXPECT_FALSE(IsRegularFile(path));

  // The watchdog ends a probe that blocks on the FIFO or reads /dev/zero for ever.
  const ChildResult probe = RunProbe({"find", path});
  ASSERT_TRUE(probe.exited) << probe.Describe();
  EXPECT_EQ(probe.output, "nothing\n");
  EXPECT_EQ(probe.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFile, ::testing::ValuesIn(kSpecialFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpecialFile, SocketIsNoCatalogueAndTheProbeFindsNothing) {
  TempDir dir;
  const auto path = dir / "catalogue.socket";
  MPCORB_SKIP_IF_UNSUPPORTED(testing::MakeSocketFile(path));
  EXPECT_FALSE(IsRegularFile(path.string()));

  const ChildResult probe = RunProbe({"find", path.string()});
  ASSERT_TRUE(probe.exited) << probe.Describe();
  EXPECT_EQ(probe.output, "nothing\n");
}

}  // namespace
}  // namespace mpcorb::hostile
