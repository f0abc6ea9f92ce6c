#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "selection/field.h"

// Conditions on the fields, in the syntax the probe and the Objects window
// share:
//   FIELD:MIN..MAX   MIN <= value <= MAX; either end may be left out (H:..18,
//                    e:0.9..), and both (H:..: any value at all)
//   FIELD:VALUE      the value itself (U:0); type:NAME or type:NUMBER,
//                    flag:NAME (that flag set), numbered:yes|no, text:TEXT
// Names of orbit types and flags are those the window shows ("Jupiter
// Trojan", "1-km NEO"), their case and the difference between a blank, '-'
// and '_' aside (jupiter_trojan, critical-list). Several conditions all hold.
namespace mpcorb {

enum class ConditionTest {
  kRange,       // low <= value <= high
  kFlagSet,     // the value's `flag` bit is set
  kTextBegins,  // the Name or a designation begins with `text`
};

struct Condition {
  const ObjectField* field = nullptr;
  ConditionTest test = ConditionTest::kRange;
  double low = 0;
  double high = 0;
  unsigned flag = 0;
  std::string text;
};

struct SortOrder {
  const ObjectField* field = nullptr;  // none: catalogue order
  bool descending = false;
};

// What was read, or the one-line message that says why a text could not be
// read: "unknown field 'Hmag'", "'1x' is not a number".
template <typename T>
struct Reading {
  std::optional<T> value;
  std::string error;
};

// Each text one condition, read against the fields of `fields`; the first
// that cannot be read gives the error.
Reading<std::vector<Condition>> ReadConditions(std::span<const std::string> texts,
                                               const FieldRegistry& fields);

// `text` in single quotes for a message, which is one line: its control
// characters written as \xHH.
std::string Quoted(std::string_view text);

// A figure of near:, dark: or a place typed in hours and degrees: `text`
// trimmed, read whole as std::from_chars reads a double (an exponent too),
// finite; no value for any other text, the empty text included.
std::optional<double> ReadFigure(std::string_view text);

// A field's name for an ascending sort, or '-' and the name for a descending one.
Reading<SortOrder> ReadSortOrder(std::string_view text, const FieldRegistry& fields);

// A line of conditions cut at blanks into one text a condition; a part in
// double quotes keeps its blanks, without the quotes (text:"2007 TA").
std::vector<std::string> SplitConditionLine(std::string_view line);

}  // namespace mpcorb
