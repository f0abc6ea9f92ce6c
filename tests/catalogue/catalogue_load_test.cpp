// Loading a catalogue file: what cannot be opened or read, the line rules on
// files read piece by piece, and real catalogue excerpts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "catalogue/read_only_file.h"
#include "loading_test_support.h"
#include "tests/support/catalogue_loading.h"
#include "tests/support/heap_in_use.h"
#include "tests/support/test_system.h"

namespace mpcorb {
namespace {

using namespace std::string_literals;
using testing::LoadWithAvailableMemory;
using testing::ReadWithAvailableMemory;
using testing::TempFolder;
using Lines = std::vector<std::string>;

// The message of the LoadError that loading `path` throws; "" where it throws none.
std::string LoadFailure(const std::string& path) {
  try {
    LoadWithAvailableMemory(path);
  } catch (const LoadError& error) {
    return error.what();
  }
  return "";
}

std::string ReadFailure(ReadOnlyFile file) {
  try {
    ReadWithAvailableMemory(std::move(file));
  } catch (const LoadError& error) {
    return error.what();
  }
  return "";
}

// ---------------------------------------------------------------------------
// Paths that cannot be opened as a catalogue.

struct OpenCase {
  const char* name;
  // Throws Unsupported where this system has no such thing.
  std::string (*make)(const TempFolder& folder);
};

// Failures name the case, not its bytes.
void PrintTo(const OpenCase& testCase, std::ostream* out) { *out << testCase.name; }

std::string PlainFile(const TempFolder& folder) {
  const std::string path = folder / "MPCORB.DAT";
  testing::WriteFile(path, "00001 line\n");
  return path;
}

const OpenCase kOpenCases[] = {
    {"EmptyPath", [](const TempFolder&) { return std::string(); }},
    {"MissingFile", [](const TempFolder& folder) { return folder / "missing.dat"; }},
    {"Folder", [](const TempFolder& folder) { return folder.path().string(); }},
    {"PathThroughAFile", [](const TempFolder& folder) { return PlainFile(folder) + "/x"; }},
    // A FIFO that nobody writes: opening must not wait for a writer.
    {"Fifo",
     [](const TempFolder& folder) {
       testing::MakeFifo(folder / "fifo");
       return folder / "fifo";
     }},
    {"NullDevice", [](const TempFolder&) { return testing::Device("null").string(); }},
    {"ZeroDevice", [](const TempFolder&) { return testing::Device("zero").string(); }},
    {"NulInsidePath",
     [](const TempFolder& folder) { return PlainFile(folder) + std::string(1, '\0') + "x"; }},
    {"NameTooLong", [](const TempFolder& folder) { return folder / std::string(300, 'n'); }},
};

class OpenFailureTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenFailureTest, ReportsThePathThatWasTried) {
  const TempFolder folder;
  std::string path;
  MPCORB_SKIP_IF_UNSUPPORTED(path = GetParam().make(folder));
  // The message is a C string: a path with a NUL in it shows up to the NUL.
  EXPECT_EQ(LoadFailure(path), "Cannot open file " + std::string(path.c_str()));
}

INSTANTIATE_TEST_SUITE_P(Paths, OpenFailureTest, ::testing::ValuesIn(kOpenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Exit codes of the child that tries a file it may not read.
enum PermissionOutcome { kRefused = 0, kLoaded = 1, kOtherMessage = 2, kNotSeen = 3, kNoDrop = 4 };

int TryUnreadable(const std::string& path) {
  if (!IsRegularFile(path)) return kNotSeen;
  return LoadFailure(path) == "Cannot open file " + path ? kRefused : kLoaded;
}

TEST(PermissionTest, FileWithoutReadPermissionCannotBeOpened) {
  const TempFolder folder;
  const std::string path = folder / "private.dat";
  testing::WriteFile(path, "00001 line\n");
  MPCORB_SKIP_IF_UNSUPPORTED(testing::TakeAwayReadRight(path));
  if (!testing::RunsAsRoot()) {
    if (std::ifstream(path).is_open()) GTEST_SKIP() << "this user reads files without permission";
    EXPECT_EQ(TryUnreadable(path), kRefused);
    return;
  }
  // Root reads every file: try it as the unprivileged user "nobody" instead.
  using std::filesystem::perms;
  std::filesystem::permissions(folder.path(), perms::owner_all | perms::group_read |
                                                  perms::group_exec | perms::others_read |
                                                  perms::others_exec);
  const int outcome = testing::RunInChild([&] {
    if (!testing::DropPrivileges()) return static_cast<int>(kNoDrop);
    return TryUnreadable(path);
  });
  if (outcome == kNoDrop) GTEST_SKIP() << "cannot become the user nobody";
  if (outcome == kNotSeen) GTEST_SKIP() << "the user nobody cannot reach " << path;
  EXPECT_EQ(outcome, kRefused);
}

// ---------------------------------------------------------------------------
// A file that changes between the existence test, the opening and the reading.

TEST(ChangingFileTest, RemovedAfterTheExistenceTestCannotBeOpened) {
  const TempFolder folder;
  const std::string path = PlainFile(folder);
  ASSERT_TRUE(IsRegularFile(path));
  std::filesystem::remove(path);
  EXPECT_EQ(LoadFailure(path), "Cannot open file " + path);
}

TEST(ChangingFileTest, ReplacedByAFifoAfterTheExistenceTestCannotBeOpened) {
  const TempFolder folder;
  const std::string path = PlainFile(folder);
  ASSERT_TRUE(IsRegularFile(path));
  std::filesystem::remove(path);
  MPCORB_SKIP_IF_UNSUPPORTED(testing::MakeFifo(path));
  EXPECT_EQ(LoadFailure(path), "Cannot open file " + path);
}

TEST(ChangingFileTest, RemovedAfterOpeningIsReadWhole) {
  const TempFolder folder;
  const std::string path = PlainFile(folder);
  ReadOnlyFile file(path);
  std::filesystem::remove(path);
  EXPECT_EQ(testing::LinesOf(ReadWithAvailableMemory(std::move(file))), Lines{"00001 line"});
}

// Lines "00001 ..." up to `size` bytes, so that the text is read in several pieces.
std::string Catalogue(std::size_t size) {
  std::string text;
  for (int number = 1; text.size() < size; ++number) {
    char line[32];
    std::snprintf(line, sizeof line, "%05d  record line\n", number % 100000);
    text += line;
  }
  text.resize(size);
  return text;
}

struct ShrinkCase {
  const char* name;
  std::size_t size;
  std::size_t shrunkTo;
};

// Failures name the case, not its bytes.
void PrintTo(const ShrinkCase& testCase, std::ostream* out) { *out << testCase.name; }

const ShrinkCase kShrinkCases[] = {
    {"SmallFileToNothing", 100, 0},
    {"SmallFileByOneByte", 100, 99},
    {"InTheFirstPiece", 3 * kReadPieceSize, kReadPieceSize / 2},
    {"AtAPieceBoundary", 3 * kReadPieceSize, 2 * kReadPieceSize},
    {"InTheLastPiece", 3 * kReadPieceSize + 10, 3 * kReadPieceSize + 9},
};

class ShrinkingFileTest : public ::testing::TestWithParam<ShrinkCase> {};

TEST_P(ShrinkingFileTest, ShrinkingWhileReadIsAReadFailure) {
#if defined(_WIN32)
  GTEST_SKIP() << "no other program may write a file while it is read here "
                  "(WindowsFiles.OthersMayReadAFileWhileItIsReadButNotWriteIt)";
#endif
  const TempFolder folder;
  const std::string path = folder / "shrinking.dat";
  testing::WriteFile(path, Catalogue(GetParam().size));
  ReadOnlyFile file(path);
  std::filesystem::resize_file(path, GetParam().shrunkTo);
  EXPECT_EQ(ReadFailure(std::move(file)), "Cannot read file " + path);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShrinkingFileTest, ::testing::ValuesIn(kShrinkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChangingFileTest, GrownAfterOpeningIsReadToItsSizeThen) {
  const TempFolder folder;
  const std::string path = folder / "growing.dat";
  testing::WriteFile(path, "00001 first\n");
  ReadOnlyFile file(path);
  std::ofstream(path, std::ios::app) << "00002 added later\n";
  EXPECT_EQ(testing::LinesOf(ReadWithAvailableMemory(std::move(file))), Lines{"00001 first"});
}

TEST(ReadFailureTest, AFailingReadIsReported) {
  const TempFolder folder;
  const std::string path = PlainFile(folder);
  // A descriptor open for writing only: every read of it fails.
  UniqueFd writeOnly(testing::OpenForWritingOnly(path));
  ASSERT_GE(writeOnly.get(), 0);
  EXPECT_EQ(ReadFailure(ReadOnlyFile(std::move(writeOnly), path, 11)), "Cannot read file " + path);
}

// ---------------------------------------------------------------------------
// The line rules and the header drop on files.

struct LoadCase {
  const char* name;
  std::string bytes;
  Lines lines;
};

// Failures name the case, not its bytes.
void PrintTo(const LoadCase& testCase, std::ostream* out) { *out << testCase.name; }

const LoadCase kLoadCases[] = {
    {"EmptyFile", "", {}},
    {"LfLineEnds", "header\n00001 a\n00002 b\n", {"00001 a", "00002 b"}},
    {"CrLfLineEnds", "header\r\n00001 a\r\n00002 b\r\n", {"00001 a", "00002 b"}},
    {"CrLineEnds", "header\r00001 a\r00002 b\r", {"00001 a", "00002 b"}},
    {"LastLineWithoutBreak", "header\n00001 a\n00002 b", {"00001 a", "00002 b"}},
    {"LfCrGivesAnEmptyLine", "00001 a\n\r00002 b\n", {"00001 a", "", "00002 b"}},
    {"BlankLinesAfterTheFirstRecordStay",
     "00001 a\n\n  \n00002 b\n",
     {"00001 a", "", "  ", "00002 b"}},
    {"NulEndsTheFile",
     "00001 a\n00002 b\n\0"
     "00003 c\n"s,
     {"00001 a", "00002 b"}},
    {"NulInterruptsALine", "00001 a\n00002 b\0c\n00003 c\n"s, {"00001 a", "00002 b"}},
    {"NulInTheHeaderLeavesNothing", "head\0er\n00001 a\n"s, {}},
    {"No00001Line", "header\n00002 b\n 00001 c\n0000\n", {}},
    {"HeaderLineThatBeginsWith00001",
     "00001 header\nmore\n00001 a\n",
     {"00001 header", "more", "00001 a"}},
    {"BlankBefore00001DoesNotMatch", " 00001 x\n00001 a\n", {"00001 a"}},
    {"ShortLineDoesNotMatch", "0000\n00001\n", {"00001"}},
    {"BytesAsTheyAre", "00001 a\tb \x8b\xe9 \n", {"00001 a\tb \x8b\xe9 "}},
    // A gzip stream needs both of its first two bytes.
    {"OneGzipByteIsText", "\x1f", {}},
    // Editors on some systems begin a UTF-8 text with a byte order mark.
    {"ByteOrderMarkIsNoPartOfTheFirstLine", "\xEF\xBB\xBF" "00001 a\n00002 b\n",
     {"00001 a", "00002 b"}},
    {"ByteOrderMarkAlone", "\xEF\xBB\xBF", {}},
    {"ByteOrderMarkOnlyAtTheVeryStart", "00001 a\n\xEF\xBB\xBF" "00002 b\n",
     {"00001 a", "\xEF\xBB\xBF" "00002 b"}},
    {"HalfAByteOrderMarkStays", "\xEF\xBB\n00001 a\n", {"00001 a"}},
};

class LoadFileTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadFileTest, LoadsTheLinesFromObjectOneOn) {
  const TempFolder folder;
  const std::string path = folder / "MPCORB.DAT";
  testing::WriteFile(path, GetParam().bytes);
  ASSERT_TRUE(IsRegularFile(path));
  EXPECT_EQ(testing::LinesOf(LoadWithAvailableMemory(path)), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Files, LoadFileTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts in which line ends fall on each side of the pieces the file is read in.
struct PieceCase {
  const char* name;
  // What to put at each place; the rest of the text is lines of catalogue records.
  std::vector<std::pair<std::size_t, std::string>> edits;
};

// Failures name the case, not its bytes.
void PrintTo(const PieceCase& testCase, std::ostream* out) { *out << testCase.name; }

const PieceCase kPieceCases[] = {
    {"CrLfAcrossAPiece", {{kReadPieceSize - 1, "\r\n"}}},
    {"CrEndsAPiece", {{kReadPieceSize - 1, "\rx"}}},
    {"LfCrAcrossAPiece", {{2 * kReadPieceSize - 1, "\n\r"}}},
    {"LfStartsAPiece", {{2 * kReadPieceSize - 1, "x\n"}}},
    {"NulInALaterPiece", {{2 * kReadPieceSize + 100, std::string(1, '\0')}}},
    {"NulStartsAPiece", {{2 * kReadPieceSize, std::string(1, '\0')}}},
    {"NulEndsAPiece", {{kReadPieceSize - 1, std::string(1, '\0')}}},
};

class PieceBoundaryTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(PieceBoundaryTest, LinesAsIfReadInOnePiece) {
  std::string text = Catalogue(3 * kReadPieceSize + 1234);
  for (const auto& [at, bytes] : GetParam().edits) text.replace(at, bytes.size(), bytes);
  const TempFolder folder;
  const std::string path = folder / "MPCORB.DAT";
  testing::WriteFile(path, text);
  EXPECT_EQ(testing::LinesOf(LoadWithAvailableMemory(path)), testing::ExpectedLines(text));
}

INSTANTIATE_TEST_SUITE_P(Places, PieceBoundaryTest, ::testing::ValuesIn(kPieceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LargeFileTest, RandomLineEndsInAFileOfManyPieces) {
  std::mt19937_64 random(3);
  std::string text = Catalogue(5 << 20);
  for (int edit = 0; edit < 20000; ++edit) {
    const char ends[] = {'\r', '\n', 'x'};
    text[10 + random() % (text.size() - 10)] = ends[random() % 3];
  }
  const TempFolder folder;
  const std::string path = folder / "MPCORB.DAT";
  testing::WriteFile(path, text);
  EXPECT_EQ(testing::LinesOf(LoadWithAvailableMemory(path)), testing::ExpectedLines(text));
}

TEST(LoadTwiceTest, SecondLoadReplacesTheFirst) {
  const TempFolder folder;
  testing::WriteFile(folder / "first.dat", "00001 first\n00002 first\n");
  testing::WriteFile(folder / "second.dat", "h\n00001 second\n");
  RecordList records = LoadWithAvailableMemory(folder / "first.dat");
  records = LoadWithAvailableMemory(folder / "second.dat");
  EXPECT_EQ(testing::LinesOf(records), Lines{"00001 second"});
}

TEST(LoadTwiceTest, LoadThatKeepsNoLineHoldsNothingOfTheFile) {
  std::string text;
  while (text.size() < (std::size_t{1} << 20)) text += "a line of text, no catalogue record\n";
  const TempFolder folder;
  testing::WriteFile(folder / "text.dat", text);
  if (!testing::HeapInUse()) GTEST_SKIP() << "the allocator's figures are not known here";
  const std::size_t before = *testing::HeapInUse();
  const RecordList records = LoadWithAvailableMemory(folder / "text.dat");
  EXPECT_TRUE(records.empty());
  EXPECT_LT(*testing::HeapInUse(), before + text.size() / 100) << "bytes still held";
}

// ---------------------------------------------------------------------------
// Real catalogue excerpts.

class RealExcerptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::is_directory(testing::RealDataFolder())) {
      GTEST_SKIP() << "no real catalogue excerpts at " << testing::RealDataFolder();
    }
  }
  static std::string Real(const std::string& name) {
    return (testing::RealDataFolder() / name).string();
  }
  // The file's lines from `first` (0-based) on, read with the standard library.
  static Lines LinesFrom(const std::string& name, std::size_t first) {
    std::ifstream in(Real(name), std::ios::binary);
    Lines lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(std::min(first, lines.size())),
                 lines.end());
  }
};

TEST_F(RealExcerptTest, RealHeaderIsDroppedWithLfAndWithCrLf) {
  const RecordList lf =
      LoadWithAvailableMemory(Real("assembled/header2026_plus_nebulosa10_LF.DAT"));
  const RecordList crlf =
      LoadWithAvailableMemory(Real("assembled/header2026_plus_nebulosa10_CRLF.DAT"));
  ASSERT_EQ(lf.size(), 10u);
  EXPECT_EQ(testing::LinesOf(lf), testing::LinesOf(crlf));
  EXPECT_TRUE(lf[0].starts_with("00001 ")) << lf[0];
  EXPECT_NE(lf[0].find("(1) Ceres"), std::string_view::npos) << lf[0];
  EXPECT_NE(lf[9].find("(10) Hygiea"), std::string_view::npos) << lf[9];
  // The records are byte for byte those of the file they were taken from.
  EXPECT_EQ(testing::LinesOf(lf), LinesFrom("nebulosa.ts_MPCORB.dat", 0));
}

TEST_F(RealExcerptTest, BlankLineAmongTheRecordsStays) {
  const RecordList records = LoadWithAvailableMemory(Real("mpcreader/HeaderAndBlankLines.txt"));
  ASSERT_EQ(records.size(), 11u);
  EXPECT_TRUE(records[0].starts_with("00001"));
  EXPECT_EQ(records[5], "");
  EXPECT_TRUE(records[10].starts_with("00010"));
}

TEST_F(RealExcerptTest, LongLinesWithTrailingBlanksAreKeptWhole) {
  // Object 1 is line 23 of this file; every record is followed by an empty line.
  const RecordList records =
      LoadWithAvailableMemory(Real("stellarium-web-engine_test-skydata_mpcorb.dat"));
  EXPECT_EQ(testing::LinesOf(records),
            LinesFrom("stellarium-web-engine_test-skydata_mpcorb.dat", 22));
}

// Each real file keeps its lines from its first record on: from object 1 where
// it holds one, else from its first record line.
struct RealFile {
  const char* name;
  std::size_t firstKept;  // 0-based line of the file
  std::size_t lines;      // lines kept
};

const RealFile kRealFiles[] = {
    {"NEA_2019-07_cut.txt", 0, 3724},             // the MPC's NEA.txt: no header, no object 1
    {"NEA_2026-06_selected_lines.txt", 0, 31},    // begins with an unnumbered record
    {"Distant_2019-05.txt", 0, 2856},             // the MPC's Distant.txt
    {"astrometrica_findorb_MPCORB.DAT", 0, 63},   // Find_Orb's temporary designations
    {"nebulosa.ts_MPCORB.dat", 0, 10},
    {"skyfield_MPCORB.excerpt.DAT", 0, 4},
    {"stellarium-web-engine_test-skydata_mpcorb.dat", 22, 978},  // object 1 below other records
    {"mpcreader/HeaderAndBlankLines.txt", 4, 11},
    {"mpcreader/MissingUncertaintyParameter.txt", 0, 1},
    {"mpcreader/MissingMagnitude.txt", 0, 1},
    {"assembled/header2026_plus_nebulosa10_LF.DAT", 43, 10},
    {"MPCORB_header_2026-10-21.txt", 43, 0},  // the real header alone
};

TEST_F(RealExcerptTest, EachFileKeepsItsRecords) {
  for (const RealFile& file : kRealFiles) {
    const Lines kept = testing::LinesOf(LoadWithAvailableMemory(Real(file.name)));
    EXPECT_EQ(kept.size(), file.lines) << file.name;
    EXPECT_EQ(kept, LinesFrom(file.name, file.firstKept)) << file.name;
  }
}

}  // namespace
}  // namespace mpcorb
