/*
 * Turns one field of one record into the text a list shows, and reads that field's value from its
 * single line without filling a column. NaN stands for no value and gives an empty cell, except
 * for text fields, which are named from the line and ignore the value.
 */
#include "selection/cell_text.h"

#include <cmath>
#include <limits>

#include "decoding/number_text.h"
#include "decoding/orbit_flags.h"
#include "decoding/record_name.h"
#include "motion/utc_time.h"
#include "text/fixed_text.h"
#include "text/text.h"

namespace mpcorb {

std::string CellText(const ObjectField& field, std::string_view line, double value) {
  switch (field.kind) {
    case FieldKind::kText:
      return ObjectText(line);
    case FieldKind::kOrbitType:
      return std::isnan(value) ? std::string() : OrbitTypeText(static_cast<unsigned>(value));
    case FieldKind::kFlags:
      return std::isnan(value) ? std::string() : FlagsText(static_cast<unsigned>(value));
    case FieldKind::kYesNo:
      return std::isnan(value) ? std::string() : value != 0 ? "yes" : "no";
    case FieldKind::kUtcTime:
      return std::isnan(value) ? std::string() : UtcTimeText({value, 0}, 'T');
    case FieldKind::kNumber:
      break;
  }
  // Tested before the printed columns, so a column whose characters give no number shows empty: a
  // U of E reads as NaN and its letter is not shown.
  if (std::isnan(value)) return {};
  if (field.printedStart != 0) {
    return std::string(Trim(Columns(line, field.printedStart, field.printedLength)));
  }
  return FixedText(value, field.decimals, '.');
}

double FieldValue(const ObjectField& field, const RecordList& records, std::size_t index) {
  double value = std::numeric_limits<double>::quiet_NaN();
  if (field.source.readLines != nullptr) {
    const std::string_view line = records[index];
    field.source.readLines(&line, 1, &value);
  } else if (field.source.fill) {
    // A range of one line, so the fill writes a single number, to values[0].
    field.source.fill(records, index, index + 1, &value);
  }
  return value;
}

std::string ObjectText(std::string_view line) {
  std::string unpacked;
  const SearchedTexts texts = ReadSearchedTexts(line, ReadNumberColumns(line), unpacked);
  const std::string_view shown = !texts.readable.empty() ? texts.readable
                                 : !texts.name.empty()   ? texts.name
                                                         : texts.packed;
  return std::string(shown);
}

}  // namespace mpcorb
