// Gzip catalogues: recognised by their first two bytes, decompressed whole (every
// member of them), then split by the same rules as a text file; damaged streams
// are reported and leave nothing loaded.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_loader.h"
#include "catalogue/read_only_file.h"
#include "loading_test_support.h"
#include "tests/support/catalogue_loading.h"

namespace mpcorb {
namespace {

using namespace std::string_literals;
using testing::TempFolder;
using Lines = std::vector<std::string>;

// One gzip member holding `text`, written by zlib.
std::string Gzip(const std::string& text) {
  z_stream stream{};
  // 15 + 16: the largest window, with a gzip header and trailer around it.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) !=
      Z_OK) {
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

// Tape and block devices pad a file with zero bytes; gzip -dc ignores them.
TEST_F(GzipLoadTest, ZeroBytesAfterTheLastMemberAreIgnored) {
  const std::string members = Gzip("00001 a\n") + Gzip("00002 b\n");
  for (const std::size_t zeros : {1, 4, 8, 512, 70000}) {
    EXPECT_EQ(Load(members + std::string(zeros, '\0')), (Lines{"00001 a", "00002 b"}))
        << zeros << " zero bytes";
  }
}

TEST_F(GzipLoadTest, HeaderIsDroppedAfterDecompression) {
  EXPECT_EQ(Load(Gzip("MINOR PLANET CENTER\n\n 00001 no\n00001 a\n")), Lines{"00001 a"});
}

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
    {"GarbageAfterTheLastMember", [](std::string stream) { return stream + "garbage"; }},
    {"GarbageAfterZeroPadding",
     [](std::string stream) { return stream + std::string(512, '\0') + "garbage"; }},
    {"MemberAfterZeroPadding",
     [](std::string stream) { return stream + std::string(4, '\0') + stream; }},
    {"SecondMemberCut",
     [](std::string stream) { return stream + stream.substr(0, stream.size() - 3); }},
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
