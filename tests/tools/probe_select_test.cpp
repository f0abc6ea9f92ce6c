// `catalogue-probe select` as outside checks and bench/run run it: a process,
// its standard output, standard error and exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/catalogue_lines.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_system.h"

namespace {

namespace fs = std::filesystem;

// Runs `select` as a child process on a small catalogue and compares its exit code and streams
// with fixed texts. The fixture writes the catalogue before each test; Select() puts the
// subcommand before the arguments, runs the program under the C locale and returns the outcome,
// with -1 as the exit code of a child that did not exit normally. A list on standard output has a
// count line first, then rows led by the object's 0-based place in the catalogue, which sorting
// and filtering leave unchanged.
struct ProbeRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

ProbeRun Select(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "select");
  mpcorb::testing::ProgramOptions options;
  options.environment = {"LC_ALL=C"};
  const mpcorb::testing::ChildResult child =
      mpcorb::testing::RunProgram(CATALOGUE_PROBE, arguments, options);
  return {child.exited ? child.exitCode : -1, child.output, child.errors};
}

// An object line with H (columns 9-13), e (71-79), a (93-103), the flags
// (162-165) and the name as given.
std::string Object(std::string_view number, std::string_view h, std::string_view e,
                   std::string_view a, std::string_view flags, std::string_view name) {
  // Positions here are 0-based, so column 9 is position 8. Each text must be exactly as wide as
  // the span it replaces (5, 9, 11 and 4 characters), or the columns after it shift.
  std::string line = mpcorb::testing::ObjectLine(number, name);
  line.replace(8, 5, h);
  line.replace(70, 9, e);
  line.replace(92, 11, a);
  line.replace(161, 4, flags);
  return line;
}

class ProbeSelect : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = folder_.path() / "MPCORB.DAT";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // program reads it. The header and the blank last line must not be counted.
    std::ofstream(file_, std::ios::binary)
        << "A header line\n"
        << Object("00001", " 3.34", "0.0794013", "  2.7660512", "0000", "Ceres") << '\n'
        << Object("00433", "10.38", "0.2228424", "  1.4582028", "8804", "Eros") << '\n'
        << Object("K07T00A", "17.82", "1.0213370", " -2.2170911", "0000", "K07T00A") << '\n'
        << Object("00004", "     ", "0.0887265", "  2.3615157", "0000", "Vesta") << '\n'
        << "\n";
  }

  mpcorb::testing::TempFolder folder_;
  fs::path file_;
};

TEST_F(ProbeSelect, ListsTheRecordsMeetingEveryConditionWithTheirColumns) {
  const ProbeRun all = Select({file_.string()});
  EXPECT_EQ(all.exitCode, 0) << all.err;
  EXPECT_EQ(all.out, "objects\t4\n0\t00001\n1\t00433\n2\tK07T00A\n3\t00004\n");

  // Ceres and Vesta fail on e below 0.1. Eros gives q = 1.4582028 * (1 - 0.2228424) = 1.1332534.
  // K07T00A has e above 1: q is still -2.2170911 * (1 - 1.0213370) = 0.0473061, but Q and period
  // stay empty.
  const ProbeRun shown = Select({"--columns", "H,q,Q,period,type,flag,numbered,text",
                                 file_.string(), "H:..18", "e:0.1.."});
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
  EXPECT_EQ(shown.out,
            "objects\t2\n"
            "1\t00433\t10.38\t1.1332534\t1.7831522\t1.7609\tAmor\tNEO, PHA\tyes\tEros\n"
            "2\tK07T00A\t17.82\t0.0473061\t\t\t\t\tno\t2007 TA\n");

  // The count stays 4 although --first cuts the rows to three. Vesta, which has no H, is the one
  // left out.
  const ProbeRun sorted =
      Select({"--sort", "-H", "--first", "3", "--columns", "H", file_.string()});
  EXPECT_EQ(sorted.exitCode, 0) << sorted.err;
  EXPECT_EQ(sorted.out, "objects\t4\n2\tK07T00A\t17.82\n1\t00433\t10.38\n0\t00001\t3.34\n");

  const ProbeRun named = Select({file_.string(), "text:ves", "numbered:yes"});
  EXPECT_EQ(named.out, "objects\t1\n3\t00004\n");
}

TEST_F(ProbeSelect, RefusesWhatItCannotReadWithOneLineAndExitCode2) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{file_.string(), "Hmag:..18"}, "unknown field 'Hmag'\n"},
      {{file_.string(), "H:..18", "e:1x"}, "'1x' is not a number\n"},
      {{"--sort", "size", file_.string()}, "unknown field 'size'\n"},
      {{"--columns", "H,,a", file_.string()}, "unknown field ''\n"},
      {{"--first", "-1", file_.string()}, "'-1' is not a count\n"},
      {{"--colour", "red", file_.string()}, "unknown option --colour\n"},
      {{"--sort"}, "--sort needs a value\n"},
      // Read before the file is looked at: a missing one changes nothing.
      {{(folder_.path() / "missing").string(), "type:Apolo"}, "unknown orbit type 'Apolo'\n"},
  };
  // Standard error is compared whole, so an extra line fails as well.
  for (const auto& [arguments, message] : cases) {
    const ProbeRun run = Select(arguments);
    EXPECT_EQ(run.exitCode, 2) << message;
    EXPECT_EQ(run.out, "") << message;
    EXPECT_EQ(run.err, message);
  }
}

TEST_F(ProbeSelect, TimesTheListFirstAndOnceItsColumnsAreRead) {
  // Vesta's blank H does not meet the range. Ascending a puts the negative value first:
  // -2.2170911, 1.4582028, 2.7660512.
  const ProbeRun run = Select({"--time", "--sort", "a", file_.string(), "H:..18"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "objects\t3\n2\tK07T00A\n1\t00433\n0\t00001\n");
  // Times differ from run to run, so the labels alone are looked for.
  for (const char* label : {"load_s\t", "select_s\t", "select_again_s\t", "columns_bytes\t"}) {
    EXPECT_NE(run.err.find(label), std::string::npos) << label << " in " << run.err;
  }
  const ProbeRun missing = Select({(folder_.path() / "missing").string(), "H:..18"});
  EXPECT_EQ(missing.out, "nothing\n");
}

}  // namespace
