// Paths that name something other than a regular file: a device that never
// ends, a FIFO that blocks its reader, a socket, links to them, a folder.
// Loading them would hang or fill memory; nothing happens instead, at once.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "catalogue/catalogue_loader.h"
#include "hostile_support.h"

namespace mpcorb::hostile {
namespace {

// A listening UNIX socket at `path`, closed when it goes.
class SocketFile {
 public:
  explicit SocketFile(const std::filesystem::path& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    if (fd_ < 0 || name.size() >= sizeof address.sun_path) return;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    bound_ = ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
             ::listen(fd_, 1) == 0;
  }
  ~SocketFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  SocketFile(const SocketFile&) = delete;
  SocketFile& operator=(const SocketFile&) = delete;
  bool bound() const noexcept { return bound_; }

 private:
  int fd_;
  bool bound_ = false;
};

struct SpecialFileCase {
  const char* name;
  // Makes the thing in `dir` and gives its path; empty where it cannot be made.
  std::function<std::string(const TempDir& dir)> make;
};

void PrintTo(const SpecialFileCase& c, std::ostream* out) { *out << c.name; }

std::string Fifo(const TempDir& dir) {
  const auto path = dir / "catalogue.fifo";
  return ::mkfifo(path.c_str(), 0644) == 0 ? path.string() : std::string();
}

std::string Link(const TempDir& dir, const std::filesystem::path& target) {
  const auto path = dir / "link";
  std::filesystem::create_symlink(target, path);
  return path.string();
}

const SpecialFileCase kSpecialFiles[] = {
    {"DevZero", [](const TempDir&) { return std::string("/dev/zero"); }},
    {"DevNull", [](const TempDir&) { return std::string("/dev/null"); }},
    {"DevUrandom", [](const TempDir&) { return std::string("/dev/urandom"); }},
    {"Fifo", Fifo},
    {"LinkToDevZero", [](const TempDir& dir) { return Link(dir, "/dev/zero"); }},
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
  const std::string path = GetParam().make(dir);
  if (path.empty() && std::string_view(GetParam().name) != "Empty") {
    GTEST_SKIP() << "cannot make a " << GetParam().name << " here";
  }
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
  const SocketFile socket(path);
  if (!socket.bound()) GTEST_SKIP() << "cannot bind a UNIX socket at " << path;
  EXPECT_FALSE(IsRegularFile(path.string()));

  const ChildResult probe = RunProbe({"find", path.string()});
  ASSERT_TRUE(probe.exited) << probe.Describe();
  EXPECT_EQ(probe.output, "nothing\n");
}

}  // namespace
}  // namespace mpcorb::hostile
