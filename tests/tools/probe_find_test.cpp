// `catalogue-probe find`, `details` and `suggest` run as the outside checks run it: a process, its
// standard output and its exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/catalogue_lines.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_system.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed however the test ends.
class TemporaryFolder : public mpcorb::testing::TempFolder {
 public:
  fs::path Write(const std::string& name, const std::string& content) const {
    const fs::path file = path() / name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }
};

struct ProbeRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs the probe with exactly these arguments after the verb, no shell between, in a
// locale of the test's choosing, by default C, so that the Julian dates are written
// with a full stop wherever the test runs.
ProbeRun RunVerb(const std::string& verb, std::vector<std::string> arguments,
                 const std::string& locale) {
  arguments.insert(arguments.begin(), verb);
  mpcorb::testing::ProgramOptions options;
  options.environment = {"LC_ALL=" + locale};
  const mpcorb::testing::ChildResult child =
      mpcorb::testing::RunProgram(CATALOGUE_PROBE, arguments, options);
  return {child.exited ? child.exitCode : -1, child.output, child.errors};
}

ProbeRun RunFind(std::vector<std::string> arguments, const std::string& locale = "C") {
  return RunVerb("find", std::move(arguments), locale);
}

std::string Line(std::string_view number, std::string_view name) {
  std::string head(number);
  head.resize(7, ' ');
  head +=
      "  3.34  0.15 K2555 188.70269   73.27343   80.25221   10.58780  0.0794013  0.21424651"
      "   2.7660512  0 E2024-V47  7330 125 1801-2024 0.80 M-v 30k MPCLINUX   4000";
  std::string line = mpcorb::testing::CatalogueLine(head, name);
  line.resize(194, ' ');
  line += "20241101";
  return line;
}

const std::string kCeresFields =
    "1\tCeres\t3.34\t0.15\t188.70269\t73.27343\t80.25221\t10.58780\t0.0794013\t2.7660512\t"
    "0.21424651\t2460800.5";

class ProbeFind : public ::testing::Test {
 protected:
  fs::path Catalogue() const {
    return folder_.Write("MPCORB.DAT", "MPCORB header line\n" + Line("00001", " Ceres") + "\n" +
                                           Line("00433", " Eros") + "\n" +
                                           Line("K07T00A", " K07T00A") + "\n");
  }

  TemporaryFolder folder_;
};

TEST_F(ProbeFind, SaysNothingWhereTheFileIsNoExistingFile) {
  for (const fs::path& path : {folder_.path() / "missing.DAT", folder_.path()}) {
    const ProbeRun run = RunFind({path.string(), "1"});
    EXPECT_EQ(run.exitCode, 0) << path;
    EXPECT_EQ(run.out, "nothing\n") << path;
  }
}

TEST_F(ProbeFind, ReportsAFileThatCannotBeOpened) {
  fs::path unreadable = folder_.Write("locked.DAT", Line("00001", " Ceres") + "\n");
  MPCORB_SKIP_IF_UNSUPPORTED(mpcorb::testing::TakeAwayReadRight(unreadable));
  if (std::ifstream(unreadable).is_open()) {
    // The superuser reads whatever the permissions say; a write-only kernel setting is kept
    // from it all the same.
    unreadable = "/proc/sys/vm/drop_caches";
    if (!fs::is_regular_file(unreadable) || std::ifstream(unreadable).is_open()) {
      GTEST_SKIP() << "no file here that this user cannot open";
    }
  }
  const ProbeRun run = RunFind({unreadable.string(), "1"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "error\tCannot open file " + unreadable.string() + ".\n");
}

TEST_F(ProbeFind, AnswersEachSearchText) {
  const ProbeRun run = RunFind({Catalogue().string(), "1", "433", "  ceres  ", "2007 ta",
                                         "", "   ", "\t", "Vesta", "$1B1", "15000000"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "lines\t3\n"
            "0\t" +
                kCeresFields +
                "\n"
                "1\t433\tEros\t3.34\t0.15\t188.70269\t73.27343\t80.25221\t10.58780\t0.0794013\t"
                "2.7660512\t0.21424651\t2460800.5\n"
                "0\t" +
                kCeresFields +
                "\n"
                "2\t\t2007 TA\t3.34\t0.15\t188.70269\t73.27343\t80.25221\t10.58780\t0.0794013\t"
                "2.7660512\t0.21424651\t2460800.5\n"
                "empty\nempty\nempty\n"
                "-\n"
                "1\t433\tEros\t3.34\t0.15\t188.70269\t73.27343\t80.25221\t10.58780\t0.0794013\t"
                "2.7660512\t0.21424651\t2460800.5\n"
                "-\n");
  EXPECT_EQ(run.err, "");
}

// pfSearch holds 20 characters: whatever is typed after them is not searched.
TEST_F(ProbeFind, SearchesWhatTheSearchFieldHolds) {
  const ProbeRun run =
      RunFind({Catalogue().string(), std::string(17, ' ') + "433",
                        std::string(18, ' ') + "433", "Ceres" + std::string(15, ' ') + "x"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "lines\t3\n1\t433\tEros\t3.34\t0.15\t188.70269\t73.27343\t80.25221\t10.58780\t"
            "0.0794013\t2.7660512\t0.21424651\t2460800.5\n"
            "-\n"  // 43
            "0\t" +
                kCeresFields + "\n");
}

// The fields show a text no longer than they are, and up to a NUL; the texts are
// escaped as the decode verb escapes them.
TEST_F(ProbeFind, ShowsTheFieldsAsTheWindowDoes) {
  std::string pallas = Line("00002", " Pallas\tof Athens");
  pallas.replace(92, 11, "100.1234567");  // SM Axis fills its 11 columns, and so does the field
  pallas.replace(80, 11, "0.012345678");  // Daily Mo fills its 11 columns; the field shows 10
  // A short century form unpacks to a name with a NUL inside: 1995 X, NUL, 1.
  const std::string shortForm = Line("J95X1", " J95X1");
  const fs::path file = folder_.Write(
      "MPCORB.DAT", Line("00001", " Ceres") + "\n" + pallas + "\n" + shortForm + "\n");
  const ProbeRun byNumber = RunFind({file.string(), "2"});
  EXPECT_EQ(byNumber.exitCode, 0);
  EXPECT_EQ(byNumber.out,
            "lines\t3\n1\t2\tPallas\\tof Athens\t3.34\t0.15\t188.70269\t73.27343\t"
            "80.25221\t10.58780\t0.0794013\t100.1234567\t0.01234567\t2460800.5\n");
  // The Name ends at the NUL, as the field shows it, and is found by what it shows.
  const ProbeRun byName = RunFind({file.string(), "1995 X"}, "en_US.UTF-8");
  EXPECT_EQ(byName.exitCode, 0);
  EXPECT_EQ(byName.out,
            "lines\t3\n2\t\t1995 X\t3.34\t0.15\t188.70269\t73.27343\t80.25221\t"
            "10.58780\t0.0794013\t2.7660512\t0.21424651\t2460800.5\n");
}

// The further texts of each record found, numbers with the user's decimal separator.
TEST_F(ProbeFind, DetailsGiveTheFurtherTextsOfEachRecordFound) {
  if (const char* why = mpcorb::testing::NoLocaleOfTheCallersChoice()) GTEST_SKIP() << why;
  const ProbeRun run = RunVerb("details", {Catalogue().string(), "ceres", "Vesta", ""},
                               "de_DE.UTF-8");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out,
            "lines\t3\n"
            "0\tCeres\t00001\t0\tE2024-V47\t7330\t125\t1801-2024\t0.80\tM-v 30k\tMPCLINUX\t"
            "\tcritical list\t2024-11-01\t2,5464231\t2,9856793\t4,60 y (1680,3 d)\t2025-05-05\n"
            "-\nempty\n");
  EXPECT_EQ(run.err, "");
}

// The probe reads its arguments as the window reads its field: characters,
// one Latin-1 byte each, so that both find the same line for a name written
// in Latin-1 and one written in UTF-8.
TEST_F(ProbeFind, ReadsItsArgumentsAsTheWindowReadsTheField) {
  const fs::path file = folder_.Write("MPCORB.DAT", Line("00002", " M\xFC" "ller") + "\n" +
                                                         Line("00003", " M\xC3\xBC" "ller") + "\n");
  const ProbeRun run = RunFind({file.string(), "M\xC3\xBC" "ller", "M\xC3\x9C" "LLER",
                                "M\xC3\x83\xC2\xBC" "ller", "M\xE2\x82\xAC" "ller"});
  EXPECT_EQ(run.exitCode, 0);
  std::istringstream out(run.out);
  std::vector<std::string> found;
  for (std::string row; std::getline(out, row);) found.push_back(row.substr(0, row.find('\t')));
  // Müller and MÜLLER find the Latin-1 line; MÃ¼ller, typed, is the UTF-8
  // line's bytes; M€ller, outside Latin-1, is searched as its bytes.
  EXPECT_EQ(found, (std::vector<std::string>{"lines", "0", "0", "1", "-"})) << run.out;
}

// Catalogue names are no words of the user's language: A-Z and a-z are one
// letter in every locale, Turkish and Azerbaijani too; other letters compare
// as the locale has them.
TEST_F(ProbeFind, FindsNamesInEveryCaseInEveryLocale) {
  if (const char* why = mpcorb::testing::NoLocaleOfTheCallersChoice()) GTEST_SKIP() << why;
  const fs::path file = folder_.Write(
      "MPCORB.DAT", Line("00007", " Iris") + "\n" + Line("00010", " Hygiea") + "\n" +
                        Line("00011", " M\xFC" "ller") + "\n");
  for (const char* locale : {"C", "tr_TR.UTF-8", "az_AZ.UTF-8", "de_DE.UTF-8"}) {
    const ProbeRun run = RunFind({file.string(), "iris", "IRIS", "Iris", "HYGIEA", "hygiea",
                                  "M\xC3\x9C" "LLER", "Muller"}, locale);
    EXPECT_EQ(run.exitCode, 0) << locale;
    std::istringstream out(run.out);
    std::vector<std::string> found;
    for (std::string row; std::getline(out, row);) found.push_back(row.substr(0, row.find('\t')));
    EXPECT_EQ(found, (std::vector<std::string>{"lines", "0", "0", "0", "1", "1", "2", "-"}))
        << locale;
  }
}

// One line a text: the index and entry of each suggestion, as the search field
// offers them while the text is typed.
TEST_F(ProbeFind, SuggestListsWhatTheSearchFieldOffers) {
  const fs::path two = folder_.Write("two.DAT", Line("00001", " Ceres") + "\n" +
                                                    Line("00002", " Cerberus") + "\n");
  const ProbeRun run =
      RunVerb("suggest", {two.string(), "ce", " Cerb ", "Vesta", ""}, "C");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out, "0\tCeres\t1\tCerberus\n1\tCerberus\n-\n-\n");
  // The packed form exactly; a designation that is the packed form once more shows the Name.
  const ProbeRun packed = RunVerb("suggest", {Catalogue().string(), "K07", "k07"}, "C");
  EXPECT_EQ(packed.out, "2\t2007 TA\n-\n");
  EXPECT_EQ(RunVerb("suggest", {two.string() + ".missing", "C"}, "C").out, "nothing\n");
}

TEST_F(ProbeFind, PrintsTheSecondsWhenAskedTo) {
  const ProbeRun run = RunFind({"--time", Catalogue().string(), "433", "Vesta", ""});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.out.starts_with("lines\t3\n1\t433\t")) << run.out;
  std::vector<std::string> labels;
  std::istringstream err(run.err);
  for (std::string row; std::getline(err, row);) labels.push_back(row.substr(0, row.find('\t')));
  EXPECT_EQ(labels, (std::vector<std::string>{"load_s", "search_s", "search_s"})) << run.err;
}

TEST_F(ProbeFind, RefusesAWrongCall) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{}, std::vector<std::string>{"--time"}}) {
    const ProbeRun run = RunFind(arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("usage: ")) << run.err;
  }
}

}  // namespace
