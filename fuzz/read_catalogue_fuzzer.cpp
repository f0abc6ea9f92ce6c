// The loader as the Load command runs it, over a file's bytes: read in pieces,
// split as each piece arrives, gzip files decompressed, the header dropped.
// The lines must be those the plain line rules give for the same bytes (for a
// gzip file: for the bytes zlib decompresses it to).
//
// Input: one control byte, then the file's bytes. With the control byte's top
// bit set, the file begins with a record line long enough that the bytes given
// start up to 127 bytes before the end of the loader's first read piece, so
// that breaks, CR LF pairs and NULs fall on the border between two pieces.
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue_loader.h"
#include "catalogue/read_only_file.h"
#include "fuzz/property_check.h"
#include "fuzz/reference_lines.h"

namespace {

using mpcorb::fuzz::Require;
using mpcorb::fuzz::RequireSameLines;

constexpr const char* kPath = "fuzzed.DAT";

// Every gzip member one after another, as zlib decompresses them; no value
// where any part is damaged or cut short.
std::optional<std::string> Gunzip(std::string_view data) {
  std::string out;
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  char buffer[16384];
  int result = Z_OK;
  while (true) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    out.append(buffer, sizeof buffer - stream.avail_out);
    if (result == Z_STREAM_END) {
      // Zero bytes after a member are padding, as gzip -dc takes them.
      const std::string_view rest(reinterpret_cast<const char*>(stream.next_in), stream.avail_in);
      if (rest.find_first_not_of('\0') == std::string_view::npos) break;
      inflateReset(&stream);  // the next member follows
      continue;
    }
    if (result != Z_OK) break;
    if (stream.avail_in == 0 && stream.avail_out != 0) break;  // cut short
  }
  inflateEnd(&stream);
  if (result != Z_STREAM_END || out.size() > (64u << 20)) return std::nullopt;
  return out;
}

// The decompressed size that a gzip stream's last four bytes give.
std::size_t TrailerSize(std::string_view file) noexcept {
  std::size_t size = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const auto byte = static_cast<unsigned char>(file[file.size() - 4 + i]);
    size |= static_cast<std::size_t>(byte) << (8 * i);
  }
  return size;
}

// One anonymous in-memory file, rewritten for every input.
int MemoryFile() {
  static const int fd = memfd_create("fuzzed-catalogue", MFD_CLOEXEC);
  return fd;
}

mpcorb::RecordList Load(std::string_view bytes) {
  const int fd = MemoryFile();
  Require(fd >= 0 && ftruncate(fd, 0) == 0, "an in-memory file to read");
  Require(pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
          "the bytes written");
  Require(lseek(fd, 0, SEEK_SET) == 0, "reading from the start");
  // Inputs are small: a fixed memory figure spares each run the reading of /proc.
  mpcorb::MemoryBudget budget(std::uint64_t{1} << 32);
  return mpcorb::ReadCatalogue(
      mpcorb::ReadOnlyFile(mpcorb::UniqueFd(dup(fd)), kPath, bytes.size()), budget);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  if (size == 0) return 0;
  std::string file;
  if (data[0] & 0x80) {
    const std::size_t before = data[0] & 0x7F;
    file = "00001";
    file.resize(mpcorb::kReadPieceSize - before, 'x');
  }
  file.append(mpcorb::fuzz::AsText(data + 1, size - 1));

  const bool gzip = file.size() >= 2 && file[0] == '\x1F' && file[1] == '\x8B';
  // A trailer that promises gigabytes makes the loader take a buffer that size
  // before the data proves damaged: cheap in a plain build, a second a run under
  // the sanitizers. The hostile-file tests load such a file; here it is passed by.
  constexpr std::size_t kLargestPromise = 64 << 20;
  if (gzip && file.size() >= 4 && TrailerSize(file) > kLargestPromise) return 0;
  const std::optional<std::string> inflated = gzip ? Gunzip(file) : std::optional<std::string>();
  try {
    const mpcorb::RecordList records = Load(file);
    if (!gzip) {
      RequireSameLines(records, mpcorb::fuzz::ReferenceRecords(file),
                       "lines as the line rules give them");
    } else if (inflated) {
      RequireSameLines(records, mpcorb::fuzz::ReferenceRecords(*inflated),
                       "the lines of the decompressed text");
    }
  } catch (const mpcorb::LoadError& failure) {
    Require(gzip, "only a gzip file fails to load", failure.what());
    Require(!inflated, "a file zlib decompresses loads", failure.what());
    Require(std::string_view(failure.what()) ==
                std::string("Cannot read file ") + kPath + ": damaged compressed data",
            "the message names the file and the damage", failure.what());
  } catch (const std::bad_alloc&) {
    // A stream whose trailer promises more than memory holds is tried and refused.
    Require(gzip, "only decompression runs out of memory on a small file");
  }
  return 0;
}
