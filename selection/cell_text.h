#pragma once

#include <string>
#include <string_view>

#include "selection/field.h"

namespace mpcorb {

// A field's value of one record as a list shows it: a number as the record
// prints it, or with the field's decimals (q and Q to 7, period to 4, epoch as
// its Julian date); the orbit type's name, the flags' names joined by ", ",
// yes or no; for the text field the object's readable designation. Empty
// where the record has no value. `line` is the record, `value` its value in
// the field's column.
std::string CellText(const ObjectField& field, std::string_view line, double value);

// The value of `field` for line `index` of `records`, read from the line
// alone, as its column would hold it: for a list's few rows on show, whose
// fields need no column of every line. NaN for a text field.
double FieldValue(const ObjectField& field, const RecordList& records, std::size_t index);

// How a list names a record: its readable designation ("(433) Eros",
// "2007 TA"), else its Name, else its packed form.
std::string ObjectText(std::string_view line);

}  // namespace mpcorb
