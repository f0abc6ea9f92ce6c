#include "decoding/record_name.h"

#include "astronomy/designation.h"

namespace mpcorb {
namespace {

// A field shows a text up to its first NUL and is read without the blanks at
// its ends; an unpacked designation may hold both (J95X unpacks to "1995 X",
// a blank and a NUL).
std::string_view AsShown(std::string_view name) noexcept {
  return Trim(name.substr(0, name.find('\0')));
}

}  // namespace

std::string_view RecordName(const NumberColumns& columns, std::string_view nameColumns,
                            std::string& unpacked) {
  // A readable name comes back from unpacking as it stands: no copy is made.
  if (!columns.letterLed || IsReadableDesignation(nameColumns)) return AsShown(nameColumns);
  if (!UnpackDesignation(nameColumns, unpacked)) return AsShown(columns.trimmed);
  return AsShown(unpacked);
}

std::string_view ReadableDesignation(std::string_view line,
                                     std::string_view nameColumns) noexcept {
  if (nameColumns.empty()) return Trim(Columns(line, 167, 28));
  const std::string_view before = Columns(line, 167, 8);
  std::size_t start = 0;
  while (start < before.size() && IsTrimmedAway(before[start])) ++start;
  if (start == before.size()) return nameColumns;
  const char* const first = before.data() + start;
  return {first, static_cast<std::size_t>(nameColumns.data() + nameColumns.size() - first)};
}

SearchedTexts ReadSearchedTexts(std::string_view line, const NumberColumns& columns,
                                std::string& unpacked) {
  SearchedTexts texts{columns.trimmed, {}, {}};
  const std::string_view nameColumns = TrimmedNameColumns(line);
  const std::string_view name = RecordName(columns, nameColumns, unpacked);
  if (name != texts.packed) texts.name = name;
  const std::string_view readable = ReadableDesignation(line, nameColumns);
  if (readable != name && readable != texts.packed) texts.readable = readable;
  return texts;
}

}  // namespace mpcorb
