// Hostile gzip files: damaged, cut short, with a trailer that lies about the
// size or bytes after it, and a small file that decompresses to more than memory
// allows. Each
// ends in the message the user is shown, promptly, and never in a crash.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>

#include "catalogue/catalogue_loader.h"
#include "catalogue/failure_report.h"
#include "hostile_support.h"
#include "tests/support/catalogue_loading.h"

namespace mpcorb::hostile {
namespace {

// Compresses `head` followed by `count` copies of `piece` into a gzip file,
// streaming, so that a gigabyte of text never sits in memory.
void WriteGzip(const std::filesystem::path& path, std::string_view head, std::string_view piece,
               std::size_t count) {
  z_stream stream{};
  if (deflateInit2(&stream, 1, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateInit2");
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string chunk(head);
  std::string pieces;
  while (pieces.size() < (1 << 20)) pieces += piece;
  const std::size_t piecesPerChunk = pieces.size() / piece.size();
  char buffer[1 << 16];
  std::size_t left = count;
  for (int flush = Z_NO_FLUSH; flush != Z_FINISH;) {
    if (chunk.empty()) {
      const std::size_t now = std::min(left, piecesPerChunk);
      chunk.assign(pieces, 0, now * piece.size());
      left -= now;
    }
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    stream.next_in = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_in = static_cast<uInt>(chunk.size());
    do {
      stream.next_out = reinterpret_cast<Bytef*>(buffer);
      stream.avail_out = sizeof buffer;
      deflate(&stream, flush);
      out.write(buffer, static_cast<std::streamsize>(sizeof buffer - stream.avail_out));
    } while (stream.avail_out == 0);
    chunk.clear();
  }
  deflateEnd(&stream);
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a load gives: the text the user is shown, or the number of lines.
std::string LoadOutcome(const std::string& path) {
  try {
    return "lines " + std::to_string(testing::LoadWithAvailableMemory(path).size());
  } catch (const std::exception& failure) {
    return FailureReportText(failure);
  }
}

class CompressedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteGzip(good_, RecordLine(1, "Examplia") + "\n", RecordLine(2, "Secunda") + "\n", 1000);
    bytes_ = ReadBytes(good_);
    ASSERT_EQ(LoadOutcome(good_.string()), "lines 1001");
  }

  // Loads `bytes` from a file of their own, in a child process that the
  // watchdog ends should it hang; gives the outcome and the probe's answer.
  void ExpectDamaged(const std::string& bytes) {
    const auto path = dir_ / "damaged.DAT.gz";
    WriteFile(path, bytes);
    const std::string file = path.string();
    const std::string message = "Cannot read file " + file + ": damaged compressed data.";
    const ChildResult child = RunInChild([&file] { return LoadOutcome(file); });
    ASSERT_TRUE(child.exited) << child.Describe();
    EXPECT_EQ(child.output, message);
    const ChildResult probe = RunProbe({"find", file});
    ASSERT_TRUE(probe.exited) << probe.Describe();
    EXPECT_EQ(probe.output, "error\t" + ProbeText(message) + "\n");
  }

  TempDir dir_;
  const std::filesystem::path good_ = dir_ / "good.DAT.gz";
  std::string bytes_;
};

TEST_F(CompressedFile, WithRandomBytesAfterTheMagicIsDamaged) {
  std::mt19937 random(11);
  std::string bytes = "\x1F\x8B";
  for (int i = 0; i < 100000; ++i) bytes += static_cast<char>(random() & 0xFF);
  ExpectDamaged(bytes);
}

TEST_F(CompressedFile, CutShortIsDamaged) {
  for (const std::size_t keep : {std::size_t{2}, std::size_t{10}, bytes_.size() / 2,
                                 bytes_.size() - 1}) {
    SCOPED_TRACE(keep);
    ExpectDamaged(bytes_.substr(0, keep));
  }
}

TEST_F(CompressedFile, WithAFlippedBitIsDamaged) {
  std::string bytes = bytes_;
  bytes[bytes.size() / 2] ^= 0x10;
  ExpectDamaged(bytes);
}

// Bytes after the last member that do not begin another are not read, as gzip -dc
// does not read them: zero padding, and whatever follows it.
TEST_F(CompressedFile, WithGarbageAfterTheLastMemberLoadsWhole) {
  const auto path = dir_ / "trailing.DAT.gz";
  WriteFile(path, bytes_ + std::string(16, '\0') + "\x01");
  EXPECT_EQ(LoadOutcome(path.string()), "lines 1001");
  const ChildResult probe = RunProbe({"find", path.string()});
  ASSERT_TRUE(probe.exited) << probe.Describe();
  EXPECT_EQ(probe.output, ProbeLines(1001));
}

// The trailer's size field is the decompressed size modulo 4 GiB; one that
// claims the most makes the loader try a buffer that size, then find the damage.
TEST_F(CompressedFile, WhoseTrailerClaimsFourGigabytesIsDamaged) {
  std::string bytes = bytes_;
  bytes.replace(bytes.size() - 4, 4, "\xFF\xFF\xFF\xFF");
  ExpectDamaged(bytes);
}

// A megabyte that decompresses to a gigabyte, loaded where the address space
// leaves a quarter of that: "Out of memory", nothing loaded.
TEST_F(CompressedFile, ThatDecompressesBeyondMemoryIsOutOfMemory) {
  if (const char* why = NoAddressSpaceLimit()) GTEST_SKIP() << why;
  const auto bomb = dir_ / "bomb.DAT.gz";
  WriteGzip(bomb, RecordLine(1, "Examplia") + "\n", std::string(4096, 'x'), std::size_t{1} << 18);
  ASSERT_LT(std::filesystem::file_size(bomb), std::uintmax_t{16} << 20);
  const std::string file = bomb.string();
  const ChildResult child = RunInChild([&file] {
    if (!LimitAddressSpace(std::size_t{256} << 20)) return std::string("cannot limit");
    return LoadOutcome(file);
  });
  ASSERT_TRUE(child.exited) << child.Describe();
  EXPECT_EQ(child.output, "Out of memory.");
}

}  // namespace
}  // namespace mpcorb::hostile
