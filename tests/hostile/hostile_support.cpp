#include "hostile_support.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "tests/support/catalogue_lines.h"

namespace mpcorb::hostile {

void WriteRepeated(const std::filesystem::path& path, std::string_view head,
                   std::string_view piece, std::size_t count) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(head.data(), static_cast<std::streamsize>(head.size()));
  constexpr std::size_t kChunk = 4 << 20;
  std::string chunk;
  const std::size_t pieceSize = std::max<std::size_t>(1, piece.size());
  const std::size_t piecesPerChunk = std::max<std::size_t>(1, kChunk / pieceSize);
  for (std::size_t i = 0; i < piecesPerChunk; ++i) chunk += piece;
  for (std::size_t left = count; left > 0;) {
    const std::size_t pieces = std::min(left, piecesPerChunk);
    out.write(chunk.data(), static_cast<std::streamsize>(pieces * piece.size()));
    left -= pieces;
  }
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string RecordLine(int number, std::string_view name) {
  char numberColumns[16];
  std::snprintf(numberColumns, sizeof numberColumns, "%05d  ", number);
  std::string head = numberColumns;
  // Columns 8-103 of object 1 as the MPC writes them.
  head += "  3.52  0.15 K0536 145.12345   73.45678   80.31234   10.59012  0.0785432  0.21412345"
          "   2.7661234";
  std::string line = testing::CatalogueLine(head, name.substr(0, 20));
  line.resize(202, ' ');
  return line;
}

ChildResult RunProbe(const std::vector<std::string>& arguments, const ChildSetUp& setUp,
                     std::chrono::seconds watchdog) {
  return testing::RunProgram(MPCORB_CATALOGUE_PROBE, arguments, {{}, setUp, watchdog});
}

std::string ProbeText(std::string_view text) {
  std::string escaped;
  for (const char byte : text) {
    if (byte == '\\') escaped += '\\';
    escaped += byte;
  }
  return escaped;
}

std::string ProbeLines(std::size_t count) { return "lines\t" + std::to_string(count) + "\n"; }

}  // namespace mpcorb::hostile
