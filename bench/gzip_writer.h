#pragma once

#include <zlib.h>

#include <cstdio>
#include <string_view>

namespace mpcorb::bench {

// Compresses what it is given into one gzip member written to `file`, with
// zlib at the level `gzip -6` uses by default. Throws std::runtime_error on a
// failure of zlib or of the file.
class GzipWriter {
 public:
  explicit GzipWriter(std::FILE* file, int level = 6);
  ~GzipWriter();
  GzipWriter(const GzipWriter&) = delete;
  GzipWriter& operator=(const GzipWriter&) = delete;

  void Write(std::string_view bytes);
  // Ends the member; nothing may be written after it but a new member.
  void Finish();
  // Begins a new member after the one Finish ended.
  void StartMember();

 private:
  void Deflate(int flush);

  std::FILE* file_;
  z_stream stream_{};
};

}  // namespace mpcorb::bench
