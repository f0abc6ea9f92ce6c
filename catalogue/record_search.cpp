#include "catalogue/record_search.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "astronomy/packed_number.h"
#include "decoding/number_text.h"
#include "decoding/record_name.h"
#include "text/text.h"

namespace mpcorb {
namespace {

// The MPC's subset files (NEA.txt, Distant.txt) are sorted by packed form, so
// their provisional designations (K...) come before the numbers that pack to
// L..., a... or ~...: a line that is not numbered says nothing of the lines
// after it.
std::optional<std::size_t> FindByNumber(const RecordList& records, std::int32_t number) {
  const std::size_t count = records.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (ReadNumberColumns(records[i]).recordNumber == number) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindByName(const RecordList& records, std::string_view text,
                                      const NameComparison& namesEqual) {
  std::string unpacked;
  unpacked.reserve(kMaxTextLength);
  const std::size_t count = records.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view line = records[i];
    const NumberColumns columns = ReadNumberColumns(line);
    if (columns.trimmed.empty()) continue;
    if (columns.trimmed == text) return i;
    const SearchedTexts texts = ReadSearchedTexts(line, columns, unpacked);
    if (!texts.name.empty() && namesEqual(texts.name, text)) return i;
    if (!texts.readable.empty() && namesEqual(texts.readable, text)) return i;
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

std::string RefindingText(std::string_view line, std::size_t maxLength) {
  const NumberColumns columns = ReadNumberColumns(line);
  if (columns.recordNumber > 0) {
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, columns.recordNumber);
    return std::string(digits, written.ptr);
  }
  std::string unpacked;
  const SearchedTexts texts = ReadSearchedTexts(line, columns, unpacked);
  for (const std::string_view text : {texts.readable, texts.name}) {
    // A field shows a text up to its first NUL: one with a NUL would not come back whole.
    if (!text.empty() && text.size() <= maxLength && SearchNumber(text) == 0 &&
        text.find('\0') == std::string_view::npos) {
      return std::string(text);
    }
  }
  return std::string(texts.packed.substr(0, maxLength));
}

}  // namespace mpcorb
