#include "catalogue/record_search.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "astronomy/packed_number.h"
#include "decoding/number_text.h"
#include "decoding/record_name.h"
#include "text/text.h"

namespace mpcorb {
namespace {

// The catalogue lists the numbered objects first, in number order, so the first
// line that is not numbered ends a number search. Lines with blank number
// columns are no records and do not end it.
std::optional<std::size_t> FindByNumber(const RecordList& records, std::int32_t number) {
  const std::size_t count = records.size();
  for (std::size_t i = 0; i < count; ++i) {
    const NumberColumns columns = ReadNumberColumns(records[i]);
    if (columns.trimmed.empty()) continue;
    if (columns.recordNumber <= 0) return std::nullopt;
    if (columns.recordNumber == number) return i;
  }
  return std::nullopt;
}

// A line is compared by three texts: its name as the window shows it, its
// packed form as the number columns hold it (K07T00A, A0345), and its readable
// designation. A name or designation that is the packed form itself (the
// number columns stand in for a name of no known form; Find_Orb writes its
// temporary designation in both places) is a packed form, compared as one.
std::optional<std::size_t> FindByName(const RecordList& records, std::string_view text,
                                      const NameComparison& namesEqual) {
  std::string unpacked;
  unpacked.reserve(kMaxTextLength);
  const std::size_t count = records.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view line = records[i];
    const NumberColumns columns = ReadNumberColumns(line);
    const std::string_view packed = columns.trimmed;
    if (packed.empty()) continue;
    if (packed == text) return i;
    const std::string_view nameColumns = TrimmedNameColumns(line);
    const std::string_view name = RecordName(columns, nameColumns, unpacked);
    // A text already compared has had its answer: an unnumbered record's
    // designation stands in its name and its designation columns alike.
    if (name != packed && namesEqual(name, text)) return i;
    const std::string_view readable = ReadableDesignation(line, nameColumns);
    if (readable != name && readable != packed && namesEqual(readable, text)) return i;
  }
  return std::nullopt;
}

}  // namespace

std::int32_t SearchNumber(std::string_view searchText) noexcept {
  if (const auto packed = PackedNumberValue(searchText)) return *packed;
  return std::max(ReadInteger(searchText).value_or(0), 0);
}

std::optional<std::size_t> FindRecord(const RecordList& records, std::string_view searchText,
                                      const NameComparison& namesEqual) {
  const std::int32_t number = SearchNumber(searchText);
  if (number > 0) return FindByNumber(records, number);
  return FindByName(records, searchText, namesEqual);
}

}  // namespace mpcorb
