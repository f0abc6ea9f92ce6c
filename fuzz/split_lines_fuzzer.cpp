// The loader over a file's bytes: the lines, joined with the breaks between
// them, give back the text before the first NUL, and the header drop keeps
// exactly the lines from the first record on (the first that begins with
// "00001", else the first record line).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "catalogue/catalogue_loader.h"
#include "decoding/record_list.h"
#include "fuzz/property_check.h"
#include "fuzz/reference_lines.h"

namespace {

using mpcorb::fuzz::Require;

// The length of the line break at the start of `rest`: CR LF, a lone CR or LF.
std::size_t BreakLength(std::string_view rest) noexcept {
  if (rest.starts_with("\r\n")) return 2;
  if (rest.starts_with('\r') || rest.starts_with('\n')) return 1;
  return 0;
}

// Walks the text as the lines cut it: each line stands where the walk has got
// to, one break follows each line but the last, which may have one or none.
void RequireLinesRebuildText(const mpcorb::RecordList& lines, std::string_view text) {
  std::size_t at = mpcorb::fuzz::FirstLineStart(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    Require(line.find_first_of("\r\n") == std::string_view::npos, "no line holds CR or LF", line);
    Require(text.substr(at, line.size()) == line, "each line stands at its place in the text",
            line);
    at += line.size();
    const std::size_t breakLength = BreakLength(text.substr(at));
    const bool last = i + 1 == lines.size();
    Require(breakLength > 0 || (last && at == text.size()),
            "a line break after every line but the last", text.substr(at, 8));
    // A break at the very end adds no empty line, and an empty text has none.
    Require(!last || !line.empty() || breakLength > 0, "no empty line after the last break");
    // CR then LF is one break, never a CR line end followed by an empty line.
    at += breakLength;
  }
  Require(at == text.size(), "the lines cover the whole text before the first NUL",
          text.substr(at, 16));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  const std::string_view bytes = mpcorb::fuzz::AsText(data, size);
  const std::string_view text = bytes.substr(0, bytes.find('\0'));

  auto buffer = std::make_unique<char[]>(size);
  if (size > 0) std::memcpy(buffer.get(), data, size);
  // Inputs are small: a fixed budget spares each run the reading of /proc.
  mpcorb::MemoryBudget budget(std::uint64_t{1} << 32);
  mpcorb::RecordList lines = mpcorb::SplitLines(std::move(buffer), size, budget);
  RequireLinesRebuildText(lines, text);
  mpcorb::fuzz::RequireSameLines(lines, mpcorb::fuzz::ReferenceLines(bytes),
                                 "lines as the line rules give them");

  const std::size_t firstRecord = mpcorb::fuzz::ReferenceFirstRecord(lines);
  const std::size_t lineCount = lines.size();
  // The list after the drop is compared with the split lines, kept as views
  // into a second split of the same bytes.
  auto copy = std::make_unique<char[]>(size);
  if (size > 0) std::memcpy(copy.get(), data, size);
  const mpcorb::RecordList split = mpcorb::SplitLines(std::move(copy), size, budget);

  mpcorb::DropHeader(lines);
  Require(lines.size() == lineCount - firstRecord,
          "the drop keeps the lines from the first record on");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Require(lines[i] == split[firstRecord + i], "the kept lines are unchanged", lines[i]);
  }
  return 0;
}
