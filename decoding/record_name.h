#pragma once

#include <string>
#include <string_view>

#include "decoding/number_text.h"
#include "text/text.h"

// The names of a record: the Name that the window shows and a name search
// compares, by one rule, and the readable designation the MPC writes beside it.
namespace mpcorb {

// The trimmed name columns (175-194) of a line.
constexpr std::string_view TrimmedNameColumns(std::string_view line) noexcept {
  return Trim(Columns(line, 175, 20));
}

// The Name of a line whose number columns read as `columns`
// (ReadNumberColumns) and whose trimmed name columns are `trimmedNameColumns`:
// for a letter-led line its name columns unpacked, or its trimmed number
// columns where the name columns hold no known form; for any other line its
// name columns as they stand; in every case up to its first NUL and trimmed, as
// the window shows it and as a search for it reads. The result views the line,
// or `unpacked`, which is filled only where a designation is unpacked and keeps
// its capacity, so that a scan allocates nothing per line.
std::string_view RecordName(const NumberColumns& columns, std::string_view trimmedNameColumns,
                            std::string& unpacked);

// The same for `line`.
inline std::string_view RecordName(std::string_view line, const NumberColumns& columns,
                                   std::string& unpacked) {
  return RecordName(columns, TrimmedNameColumns(line), unpacked);
}

// The MPC's readable designation of a line, its columns 167-194 trimmed:
// "(433) Eros" or "2000 AA6"; Find_Orb writes its temporary designation
// (ALD0012) there. `trimmedNameColumns` are TrimmedNameColumns(line), which end
// where the designation ends unless they are blank, so that a scan does not
// read the trailing blanks twice.
std::string_view ReadableDesignation(std::string_view line,
                                     std::string_view trimmedNameColumns) noexcept;

}  // namespace mpcorb
