// Gzip catalogues: recognised by their first two bytes, decompressed whole (every
// member of them), then split by the same rules as a text file; damaged streams
// are reported and leave nothing loaded.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "catalogue/gzip_members.h"
#include "catalogue/read_only_file.h"
#include "loading_test_support.h"
#include "tests/support/catalogue_loading.h"

namespace mpcorb {
namespace {

using namespace std::string_literals;
using testing::TempFolder;
using Lines = std::vector<std::string>;

// One gzip member holding `text`, written by zlib at `level`.
std::string Gzip(const std::string& text, int level = Z_BEST_COMPRESSION) {
  z_stream stream{};
  // 15 + 16: the largest window, with a gzip header and trailer around it.
  if (deflateInit2(&stream, level, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  std::string out(deflateBound(&stream, text.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("deflate");
  return out;
}

std::string Records(int from, int to) {
  std::string text;
  for (int number = from; number <= to; ++number) {
    char line[64];
    std::snprintf(line, sizeof line, "%05d    3.34  0.15 K2555 record %d\n", number, number);
    text += line;
  }
  return text;
}

class GzipLoadTest : public ::testing::Test {
 protected:
  // Loads `bytes` written as a file.
  Lines Load(const std::string& bytes) {
    testing::WriteFile(path_, bytes);
    return testing::LinesOf(testing::LoadWithAvailableMemory(path_));
  }
  // The message of the LoadError loading `bytes` throws; "" where there is none.
  std::string Failure(const std::string& bytes) {
    testing::WriteFile(path_, bytes);
    try {
      testing::LoadWithAvailableMemory(path_);
    } catch (const LoadError& error) {
      return error.what();
    }
    return "";
  }
  std::string Damaged() const { return "Cannot read file " + path_ + ": damaged compressed data"; }

  const TempFolder folder_;
  const std::string path_ = folder_ / "MPCORB.DAT.gz";
};

TEST_F(GzipLoadTest, RealExcerptLoadsAsThePlainFile) {
  const auto real = testing::RealDataFolder() / "assembled/header2026_plus_nebulosa10_LF.DAT";
  if (!std::filesystem::exists(real)) GTEST_SKIP() << "no real catalogue excerpt at " << real;
  const Lines plain = testing::LinesOf(testing::LoadWithAvailableMemory(real.string()));
  ASSERT_EQ(plain.size(), 10u);
  EXPECT_EQ(Load(Gzip(testing::ReadFile(real.string()))), plain);
}

TEST_F(GzipLoadTest, CrLfTextLoadsAsLfText) {
  EXPECT_EQ(Load(Gzip("header\r\n00001 a\r\n00002 b\r\n")), (Lines{"00001 a", "00002 b"}));
}

TEST_F(GzipLoadTest, TwoMembersLoadAsOneText) {
  // The first member ends inside a line: the members are one text.
  const std::string text = "header\n" + Records(1, 300);
  const std::size_t cut = text.size() / 2 + 7;
  EXPECT_EQ(Load(Gzip(text.substr(0, cut)) + Gzip(text.substr(cut))),
            testing::ExpectedLines(text.substr(7)));
}

TEST_F(GzipLoadTest, ManySmallMembersLoadWhole) {
  // As block-wise compressors write: the last member says nothing of the others.
  const std::string text = Records(1, 20000);
  std::string members;
  for (std::size_t at = 0; at < text.size(); at += 4000) members += Gzip(text.substr(at, 4000));
  members += Gzip("");
  EXPECT_EQ(Load(members), testing::ExpectedLines(text));
}

TEST_F(GzipLoadTest, LargeFirstMemberAndSmallLastOne) {
  const std::string text = Records(1, 50000);
  EXPECT_EQ(Load(Gzip(text) + Gzip("00000 last\n")),
            testing::ExpectedLines(text + "00000 last\n"));
}

// A note before the catalogue, the catalogue, and a last line, each its own
// member: the last trailer says nothing of the others.
TEST_F(GzipLoadTest, SmallLargeAndTinyMembersLoadWhole) {
  std::mt19937 random(14);
  const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string encoded;
  while (encoded.size() < 3000) {
    for (int column = 0; column < 76; ++column) encoded += kBase64[random() % 64];
    encoded += '\n';
  }
  const std::string catalogue = Records(1, 100000);
  EXPECT_EQ(Load(Gzip(encoded) + Gzip(catalogue) + Gzip("x\n")),
            testing::ExpectedLines(catalogue + "x\n"));
}

TEST_F(GzipLoadTest, EmptyStreamLoadsNothing) {
  EXPECT_EQ(Load(Gzip("")), Lines{});
  EXPECT_EQ(Failure(Gzip("")), "");
}

TEST_F(GzipLoadTest, NulInTheDecompressedTextEndsIt) {
  EXPECT_EQ(Load(Gzip("00001 a\n00002\0b\n00003 c\n"s)), (Lines{"00001 a", "00002"}));
}

TEST_F(GzipLoadTest, ByteOrderMarkOnlyAtTheStartOfTheDecompressedText) {
  const std::string kMark = "\xEF\xBB\xBF";
  EXPECT_EQ(Load(Gzip(kMark + "00001 a\n") + Gzip(kMark + "00002 b\n")),
            (Lines{"00001 a", kMark + "00002 b"}));
}

// What may follow the last member: gzip -dc reads on only where the bytes begin
// a member (1F 8B), which must then be whole; it ignores anything else, the zeros
// that pad a file on tape and a line break that a transfer added among them.
struct TailCase {
  const char* name;
  std::string tail;
  Lines lines;  // none where the file is damaged
};

void PrintTo(const TailCase& testCase, std::ostream* out) { *out << testCase.name; }

const Lines kFirstMember = {"00001 a", "00002 b"};
const std::string kSecondMember = Gzip("00003 c\n");

const TailCase kTails[] = {
    {"Nothing", "", kFirstMember},
    {"LineBreak", "\n", kFirstMember},
    {"CrLf", "\r\n", kFirstMember},
    {"Text", "not a gzip member\n", kFirstMember},
    {"OneZero", "\0"s, kFirstMember},
    {"ZeroPadding", std::string(70000, '\0'), kFirstMember},
    // gzip -dc reads no member after the padding either.
    {"ZerosThenAMember", std::string(4, '\0') + kSecondMember, kFirstMember},
    {"SecondWholeMember", kSecondMember, {"00001 a", "00002 b", "00003 c"}},
    {"SecondWholeMemberThenALineBreak", kSecondMember + "\n", {"00001 a", "00002 b", "00003 c"}},
    {"SecondMemberCut", kSecondMember.substr(0, kSecondMember.size() - 3), {}},
    {"MagicOnly", "\x1f\x8b", {}},
    {"FirstMagicByteOnly", "\x1f", {}},
    {"MagicThenText", "\x1f\x8bnot a gzip member", {}},
};

class GzipTailTest : public GzipLoadTest, public ::testing::WithParamInterface<TailCase> {};

TEST_P(GzipTailTest, LoadsAsGzipReadsIt) {
  const std::string stream = Gzip("00001 a\n00002 b\n") + GetParam().tail;
  if (GetParam().lines.empty()) {
    EXPECT_EQ(Failure(stream), Damaged());
  } else {
    EXPECT_EQ(Load(stream), GetParam().lines);
  }
}

INSTANTIATE_TEST_SUITE_P(Tails, GzipTailTest, ::testing::ValuesIn(kTails),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GzipLoadTest, HeaderIsDroppedAfterDecompression) {
  EXPECT_EQ(Load(Gzip("MINOR PLANET CENTER\n\n 00001 no\n00001 a\n")), Lines{"00001 a"});
}

// Many members of a few kilobytes each, as bgzip writes a file: decompressed on
// several threads where the headers and trailers tell where each member is.
constexpr std::size_t kMemberBytes = 100 * 45;

// Records whose random names leave each member of about 100 lines kilobytes long, in
// the pieces that the members hold.
std::vector<std::string> MemberTexts() {
  std::mt19937 random(25);
  std::vector<std::string> texts(1);
  for (std::size_t line = 1; line <= 4000; ++line) {
    std::string name;
    for (int letter = 0; letter < 24; ++letter) name += static_cast<char>('a' + random() % 26);
    if (texts.back().size() >= kMemberBytes) texts.emplace_back();
    char number[8];
    std::snprintf(number, sizeof number, "%05zu", line);
    texts.back() += number + " 3.34 0.15 K2555 "s + name + "\n";
  }
  return texts;
}

std::string Joined(const std::vector<std::string>& pieces) {
  std::string joined;
  for (const std::string& piece : pieces) joined += piece;
  return joined;
}

class ManyMembersTest : public GzipLoadTest {
 protected:
  ManyMembersTest() {
    for (const std::string& text : texts_) members_.push_back(Gzip(text));
  }
  static std::optional<MemberPlan> Plan(const std::string& stream) {
    return PlanMembers(reinterpret_cast<const unsigned char*>(stream.data()), stream.size(), 8);
  }
  // Whether the planned members decompress to `text` on `threads` threads.
  static bool InflatesTo(const std::string& stream, const MemberPlan& plan,
                         const std::string& text, unsigned threads) {
    std::string out(plan.textStarts.back(), '\0');
    return InflateMembers(reinterpret_cast<const unsigned char*>(stream.data()), plan, out.data(),
                          threads) &&
           out == text;
  }

  std::vector<std::string> texts_ = MemberTexts();
  std::vector<std::string> members_;
};

TEST_F(ManyMembersTest, AreFoundByTheirHeadersAndDecompressedOnEveryThread) {
  const std::string stream = Joined(members_);
  const std::string text = Joined(texts_);
  const std::optional<MemberPlan> plan = Plan(stream);
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->starts.size(), members_.size() + 1);
  EXPECT_EQ(plan->starts[1], members_[0].size());
  EXPECT_EQ(plan->textStarts.back(), text.size());
  for (const unsigned threads : {1u, 2u, 7u, 64u}) {
    EXPECT_TRUE(InflatesTo(stream, *plan, text, threads)) << threads << " threads";
  }
  EXPECT_EQ(Load(stream), testing::ExpectedLines(text));
}

TEST_F(ManyMembersTest, FewMembersOrTinyOnesAreNotPlanned) {
  EXPECT_FALSE(Plan(Gzip(Joined(texts_))));
  EXPECT_FALSE(Plan(Joined({members_.begin(), members_.begin() + 7})));
  EXPECT_FALSE(Plan(Joined(std::vector<std::string>(100, Gzip("x\n")))));
}

// Where a member is not what the plan found, the stream is decompressed in
// order: it loads as it would have, whole or damaged. Each case changes the
// members (and their texts) and gives what follows the last.
struct UnplannedCase {
  const char* name;
  std::string (*change)(std::vector<std::string>& texts, std::vector<std::string>& members);
  bool damaged;
};

void PrintTo(const UnplannedCase& testCase, std::ostream* out) { *out << testCase.name; }

const UnplannedCase kUnplannedCases[] = {
    {"LineBreakAfterTheLast",
     [](std::vector<std::string>&, std::vector<std::string>&) { return "\n"s; }, false},
    // Stored, not compressed, a member's text holds what looks like a header.
    {"WhatLooksLikeAHeaderInsideAMember",
     [](std::vector<std::string>& texts, std::vector<std::string>& members) {
       texts[10] = "00001 a \x1f\x8b\x08\x08" "ABCD\x02\x03" + std::string(2000, 'b') + "\n";
       members[10] = Gzip(texts[10], Z_NO_COMPRESSION);
       return ""s;
     },
     false},
    {"MemberDamagedInTheMiddle",
     [](std::vector<std::string>&, std::vector<std::string>& members) {
       members[20][members[20].size() / 2] ^= 0x10;
       return ""s;
     },
     true},
    {"SizeInATrailerWrong",
     [](std::vector<std::string>&, std::vector<std::string>& members) {
       members[20][members[20].size() - 4] ^= 0x01;
       return ""s;
     },
     true},
    {"MemberCutInTheMiddle",
     [](std::vector<std::string>&, std::vector<std::string>& members) {
       members[20].resize(members[20].size() / 2);
       return ""s;
     },
     true},
};

class UnplannedMembersTest : public ManyMembersTest,
                             public ::testing::WithParamInterface<UnplannedCase> {};

TEST_P(UnplannedMembersTest, AreDecompressedInOrder) {
  const std::string after = GetParam().change(texts_, members_);
  const std::string stream = Joined(members_) + after;
  const std::string text = Joined(texts_);
  if (const std::optional<MemberPlan> plan = Plan(stream)) {
    EXPECT_FALSE(InflatesTo(stream, *plan, text, 4)) << "the plan held";
  }
  if (GetParam().damaged) {
    EXPECT_EQ(Failure(stream), Damaged());
  } else {
    EXPECT_EQ(Load(stream), testing::ExpectedLines(text));
  }
}

INSTANTIATE_TEST_SUITE_P(Members, UnplannedMembersTest, ::testing::ValuesIn(kUnplannedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamageCase {
  const char* name;
  std::string (*damage)(std::string stream);
};

// Failures name the case, not its bytes.
void PrintTo(const DamageCase& testCase, std::ostream* out) { *out << testCase.name; }

const DamageCase kDamageCases[] = {
    {"OnlyTheTwoMagicBytes", [](std::string) { return "\x1f\x8b"s; }},
    {"HeaderOnly", [](std::string stream) { return stream.substr(0, 10); }},
    {"CutInTheMiddle", [](std::string stream) { return stream.substr(0, stream.size() / 2); }},
    {"TrailerMissing", [](std::string stream) { return stream.substr(0, stream.size() - 8); }},
    {"LastByteMissing", [](std::string stream) { return stream.substr(0, stream.size() - 1); }},
    {"ChecksumWrong",
     [](std::string stream) {
       stream[stream.size() - 8] ^= 0x01;
       return stream;
     }},
    {"SizeInTrailerWrong",
     [](std::string stream) {
       stream[stream.size() - 4] ^= 0x01;
       return stream;
     }},
    // A trailer that promises 4 GiB is not believed: the stream is damaged, memory
    // does not run out.
    {"SizeInTrailerHuge",
     [](std::string stream) {
       stream.replace(stream.size() - 4, 4, "\xf0\xff\xff\xff");
       return stream;
     }},
    {"DataCorrupted",
     [](std::string stream) {
       for (std::size_t at = 20; at < 40; ++at) stream[at] = static_cast<char>(~stream[at]);
       return stream;
     }},
    {"NotDeflate",
     [](std::string stream) {
       stream[2] = 7;  // compression method
       return stream;
     }},
};

class DamagedGzipTest : public GzipLoadTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedGzipTest, IsReportedAsDamaged) {
  const std::string stream = Gzip("header\n" + Records(1, 2000));
  EXPECT_EQ(Failure(GetParam().damage(stream)), Damaged());
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedGzipTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GzipLoadTest, ShrinkingWhileReadIsAReadFailure) {
#if defined(_WIN32)
  GTEST_SKIP() << "no other program may write a file while it is read here "
                  "(WindowsFiles.OthersMayReadAFileWhileItIsReadButNotWriteIt)";
#endif
  testing::WriteFile(path_, Gzip(Records(1, 50000)));
  ReadOnlyFile file(path_);
  std::filesystem::resize_file(path_, 1000);
  try {
    testing::ReadWithAvailableMemory(std::move(file));
    FAIL() << "loaded a file that shrank";
  } catch (const LoadError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot read file " + path_);
  }
}

}  // namespace
}  // namespace mpcorb
