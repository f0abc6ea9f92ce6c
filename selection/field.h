#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "decoding/record_list.h"

// The fields a list of objects is chosen and sorted by. Each field is a column
// of numbers, one a line of the catalogue, that its source fills: the
// record's own columns (ElementFields), or anything computed from a line, such
// as a place in the sky at a time. A field whose column has no value for a
// line (NaN: blank, cut or not a number) meets no condition there and sorts
// after every line that has one.
//
// A further set of fields is a FieldRegistry of ElementFields' fields and its
// own: each one names its source's key (which tells its columns apart in the
// cache of a catalogue, so "V@2460000.5" and "V@2460001.5" are two columns)
// and a function that fills a range of lines, such as
//   ObjectField v{"V", FieldKind::kNumber, {"V@2460000.5", nullptr, FillMagnitudes}, 0, 0, 1};
// Conditions, sorts and lists then take that registry as they take ElementFields().
namespace mpcorb {

// How conditions read a field's value and how it is shown.
enum class FieldKind {
  kNumber,     // a number: FIELD:MIN..MAX or FIELD:VALUE
  kOrbitType,  // the orbit type's number (0-63); conditions also take its name
  kFlags,      // the line's flags as a number; FIELD:NAME holds where that flag is set
  kYesNo,      // 1 or 0; conditions take yes or no
  kText,       // no column: FIELD:TEXT holds where the Name or a designation begins with TEXT
  kUtcTime,    // a UTC instant as a Julian date (jd1 + jd2 in one), shown as ISO 8601 text
};

// Fills values[i] with the field's number of line `begin + i` of `records`, for
// the lines [begin, end), NaN where the line has none. Called on several
// threads at once, for ranges that do not overlap; it must not throw.
using ColumnFill = std::function<void(const RecordList& records, std::size_t begin,
                                      std::size_t end, double* values)>;

// The numbers of `count` lines, each from that line alone, into values[0...];
// never throws. A list reads the record's own columns from every line with
// one call a block of lines, so that each field's reading is one loop.
using LinesReader = void (*)(const std::string_view* lines, std::size_t count, double* values);

// The LinesReader of `read`, one line's number: one loop, the number read inline.
template <double (*read)(std::string_view line)>
void ReadEachLine(const std::string_view* lines, std::size_t count, double* values) {
  for (std::size_t i = 0; i < count; ++i) values[i] = read(lines[i]);
}

// Where a column comes from: `readLines` where each line's number depends on
// that line alone (the record's own columns), else `fill`.
struct ColumnSource {
  std::string key;  // tells this column from every other of one catalogue
  LinesReader readLines = nullptr;
  ColumnFill fill;
  // The kind of the column's keys (selection/order_keys.h): the decimals of a
  // column whose values have that many at most, so that its keys are its
  // values within their reach; -1, the nearest float, for the rest.
  int keyDecimals = -1;
  // Work over the whole catalogue that `fill` rests on (near's integrations),
  // done before any line is filled, where a list can stop it: false where
  // `stop` was requested before it was done. May be empty.
  std::function<bool(const RecordList& records, std::stop_token stop)> prepare;
};

struct ObjectField {
  std::string name;  // as conditions, sorts and --columns name it: "H", "incl", "type"
  FieldKind kind = FieldKind::kNumber;
  ColumnSource source;  // empty for kText
  // How a value is shown: where `printedStart` is not 0, the record's own
  // columns there, trimmed, as it prints the number; else the value with
  // `decimals` decimals.
  std::size_t printedStart = 0;  // 1-based
  std::size_t printedLength = 0;
  int decimals = 0;
};

// A set of fields, looked up by name (exactly, as the probe's syntax writes
// them). Its fields keep their addresses as long as it lives.
class FieldRegistry {
 public:
  explicit FieldRegistry(std::vector<ObjectField> fields) : fields_(std::move(fields)) {}

  // The field called `name`, or nullptr.
  const ObjectField* Find(std::string_view name) const noexcept;
  std::span<const ObjectField> fields() const noexcept { return fields_; }

 private:
  std::vector<ObjectField> fields_;
};

}  // namespace mpcorb
