// Files that change between the existence test and the read, or that the
// user may not read: the loader reports the file it could not open, or loads
// what the file holds at the moment it reads it, and never hangs or crashes.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>

#include "catalogue/catalogue_loader.h"
#include "decoding/record_decoder.h"
#include "hostile_support.h"
#include "tests/support/catalogue_loading.h"

namespace mpcorb::hostile {
namespace {

// Three records of the same length, so that any prefix of the file is known.
std::string ThreeRecords() {
  return RecordLine(1, "Examplia") + "\n" + RecordLine(2, "Secunda") + "\n" +
         RecordLine(3, "Tertia") + "\n";
}

// What a load gives: the message of its failure, or the number of lines.
std::string LoadOutcome(const std::string& path) {
  try {
    return "lines " + std::to_string(testing::LoadWithAvailableMemory(path).size());
  } catch (const LoadError& failure) {
    return failure.what();
  }
}

class ChangedAfterTheExistenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(path_, ThreeRecords());
    ASSERT_TRUE(IsRegularFile(path_.string()));
  }
  TempDir dir_;
  const std::filesystem::path path_ = dir_ / "MPCORB.DAT";
};

TEST_F(ChangedAfterTheExistenceTest, RemovedCannotBeOpened) {
  std::filesystem::remove(path_);
  EXPECT_EQ(LoadOutcome(path_.string()), "Cannot open file " + path_.string());
}

TEST_F(ChangedAfterTheExistenceTest, TruncatedToNothingLoadsNoLines) {
  std::filesystem::resize_file(path_, 0);
  EXPECT_EQ(LoadOutcome(path_.string()), "lines 0");
}

TEST_F(ChangedAfterTheExistenceTest, TruncatedInsideALineLoadsWhatIsLeft) {
  const std::size_t cut = 202 + 1 + 100;  // inside the second record, past its SM Axis
  std::filesystem::resize_file(path_, cut);
  const RecordList records = testing::LoadWithAvailableMemory(path_.string());
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1], ThreeRecords().substr(203, 100));
  EXPECT_EQ(DecodeRecord(records, 1).number, "2");
  EXPECT_EQ(DecodeRecord(records, 1).name, "");
}

TEST_F(ChangedAfterTheExistenceTest, ReplacedByAFolderIsNoCatalogue) {
  std::filesystem::remove(path_);
  std::filesystem::create_directory(path_);
  const std::string outcome = LoadOutcome(path_.string());
  EXPECT_TRUE(outcome == "Cannot open file " + path_.string() ||
              outcome == "Cannot read file " + path_.string())
      << outcome;
}

// A FIFO without a writer blocks whoever opens it for reading; the Load
// command must not sit there for ever with the window frozen.
TEST_F(ChangedAfterTheExistenceTest, ReplacedByAFifoDoesNotHang) {
  std::filesystem::remove(path_);
  MPCORB_SKIP_IF_UNSUPPORTED(testing::MakeFifo(path_));
  const std::string path = path_.string();
  const ChildResult child = RunInChild([&path] { return LoadOutcome(path); });
  ASSERT_TRUE(child.exited) << child.Describe();
  EXPECT_TRUE(child.output == "Cannot open file " + path ||
              child.output == "Cannot read file " + path || child.output == "lines 0")
      << child.output;
}

// Another program rewrites the file over and over while it is loaded (on
// Windows only between loads: none is let in during one). Every load gives
// whole records, the one line cut short by a truncation excepted, or reports
// that the file could not be opened or read.
TEST_F(ChangedAfterTheExistenceTest, RewrittenDuringTheReadLoadsAPrefixOrFails) {
  const std::string content = ThreeRecords();
  std::atomic<bool> stop = false;
  std::thread writer([&] {
    while (!stop) {
      try {
        WriteFile(path_, "");
        WriteFile(path_, content);
      } catch (const std::runtime_error&) {
        // Windows lets no writer in while the file is read.
      }
    }
  });
  int loads = 0;
  int failures = 0;
  for (; loads < 300; ++loads) {
    try {
      const RecordList records = testing::LoadWithAvailableMemory(path_.string());
      ASSERT_LE(records.size(), 3u);
      for (std::size_t i = 0; i < records.size(); ++i) {
        ASSERT_TRUE(std::string_view(content).substr(203 * i).starts_with(records[i]))
            << "line " << i << " is no part of the file: " << records[i];
      }
    } catch (const LoadError& failure) {
      ++failures;
      const std::string message = failure.what();
      EXPECT_TRUE(message.ends_with(path_.string())) << message;
    }
  }
  stop = true;
  writer.join();
  RecordProperty("failed loads", failures);
}

// The file belongs to root and nobody else may read it; the load runs as the
// unprivileged user.
class WithoutReadPermission : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder must be searchable by everyone for the file to be seen at all.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all |
                                                  std::filesystem::perms::group_exec |
                                                  std::filesystem::perms::others_exec);
    WriteFile(path_, ThreeRecords());
    MPCORB_SKIP_IF_UNSUPPORTED(testing::TakeAwayReadRight(path_));
    const ChildResult probe = RunInChild([] { return DropPrivileges() ? "dropped" : "kept"; });
    if (probe.output != "dropped") GTEST_SKIP() << "cannot run as an unprivileged user here";
  }
  TempDir dir_;
  const std::filesystem::path path_ = dir_ / "MPCORB.DAT";
};

TEST_F(WithoutReadPermission, TheFileExistsButCannotBeOpened) {
  const std::string path = path_.string();
  const ChildResult child = RunInChild([&path] {
    if (!DropPrivileges()) return std::string("no drop");
    return std::string(IsRegularFile(path) ? "exists, " : "missing, ") + LoadOutcome(path);
  });
  ASSERT_TRUE(child.exited) << child.Describe();
  EXPECT_EQ(child.output, "exists, Cannot open file " + path);
}

TEST_F(WithoutReadPermission, TheProbeReportsIt) {
  const ChildResult probe = RunProbe({"find", path_.string()}, DropPrivileges);
  ASSERT_TRUE(probe.exited) << probe.Describe();
  // The probe prints the text the user is shown, full stop included.
  EXPECT_EQ(probe.output, "error\t" + ProbeText("Cannot open file " + path_.string()) + ".\n");
}

}  // namespace
}  // namespace mpcorb::hostile
