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

// The texts by which a search and the suggestions know a line. A Name or
// designation that is the packed form itself (the number columns stand in for
// a name of no known form; Find_Orb writes its temporary designation in both
// places) is a packed form, in which the case of a letter is part of the
// value: it is compared as one, byte for byte, and left out of the names.
struct SearchedTexts {
  std::string_view packed;    // the trimmed number columns
  std::string_view name;      // the Name (RecordName), or empty where it is the packed form
  std::string_view readable;  // the readable designation, or empty where it is the
                              // packed form or the Name, whose answer has been had
};

// The same for `line`, whose number columns read as `columns`; `unpacked` as
// for RecordName.
SearchedTexts ReadSearchedTexts(std::string_view line, const NumberColumns& columns,
                                std::string& unpacked);

}  // namespace mpcorb
