#include "bench/gzip_writer.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace mpcorb::bench {
namespace {
// 15 window bits, plus 16 for a gzip wrapper rather than a zlib one.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemoryLevel = 8;
}  // namespace

GzipWriter::GzipWriter(std::FILE* file, int level) : file_(file) {
  if (deflateInit2(&stream_, level, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("cannot start the gzip compressor");
  }
}

GzipWriter::~GzipWriter() { deflateEnd(&stream_); }

void GzipWriter::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t piece =
        std::min<std::size_t>(bytes.size(), std::numeric_limits<uInt>::max());
    // zlib takes a non-const pointer but does not write through it.
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream_.avail_in = static_cast<uInt>(piece);
    Deflate(Z_NO_FLUSH);
    bytes.remove_prefix(piece);
  }
}

void GzipWriter::Finish() {
  stream_.next_in = nullptr;
  stream_.avail_in = 0;
  Deflate(Z_FINISH);
}

void GzipWriter::StartMember() {
  if (deflateReset(&stream_) != Z_OK) {
    throw std::runtime_error("cannot restart the gzip compressor");
  }
}

void GzipWriter::Deflate(int flush) {
  std::array<Bytef, 1 << 16> out{};
  int status = Z_OK;
  do {
    stream_.next_out = out.data();
    stream_.avail_out = static_cast<uInt>(out.size());
    status = deflate(&stream_, flush);
    if (status == Z_STREAM_ERROR) throw std::runtime_error("the gzip compressor failed");
    const std::size_t produced = out.size() - stream_.avail_out;
    if (std::fwrite(out.data(), 1, produced, file_) != produced) {
      throw std::runtime_error("cannot write the output file");
    }
  } while (stream_.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
}

}  // namespace mpcorb::bench
