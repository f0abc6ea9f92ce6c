#include "selection/element_fields.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "astronomy/epoch.h"
#include "decoding/number_text.h"
#include "decoding/orbit_flags.h"
#include "text/fixed_number.h"
#include "text/text.h"

namespace mpcorb {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

// The MPC's export format, columns given 1-based as its page gives them, each
// `length` wide with its point `point` characters in (`length` where it has
// none): read as it is laid out there, else by ReadFixedNumber. Always
// inline, as are the readers of a and e: a list's loop reads every line
// through them, and a call a line would cost as much as the reading.
template <std::size_t start, std::size_t length, std::size_t point>
[[gnu::always_inline]] inline double NumberAt(std::string_view line) {
  if (const std::optional<double> value = ReadLaidOutColumn<length, point>(line, start))
    return *value;
  return ReadFixedNumber(Columns(line, start, length)).value_or(kNone);
}

[[gnu::always_inline]] inline double Eccentricity(std::string_view line) {
  return NumberAt<71, 9, 1>(line);
}
[[gnu::always_inline]] inline double SemimajorAxis(std::string_view line) {
  return NumberAt<93, 11, 3>(line);
}

double Perihelion(std::string_view line) {
  return SemimajorAxis(line) * (1 - Eccentricity(line));
}

// An open orbit (e >= 1) has no aphelion and no period.
double Aphelion(std::string_view line) {
  const double e = Eccentricity(line);
  return e < 1 ? SemimajorAxis(line) * (1 + e) : kNone;
}

// Kepler's third law in years and AU for a body of negligible mass.
double Period(std::string_view line) {
  const double a = SemimajorAxis(line);
  return Eccentricity(line) < 1 && a > 0 ? std::pow(a, 1.5) : kNone;
}

// 0 to 9; the letters E, D and F say how the orbit was found, not how certain it is.
double Uncertainty(std::string_view line) {
  const std::string_view u = Trim(Columns(line, 106, 1));
  return u.size() == 1 && IsDigit(u[0]) ? u[0] - '0' : kNone;
}

double EpochJulianDate(std::string_view line) {
  const std::optional<std::int32_t> day = PackedEpochDayNumber(Columns(line, 21, 5));
  return day ? DayNumberToJulianDate(*day) : kNone;
}

// Eight digits, YYYYMMDD, where the MPC writes 00 for a month or day it does not know.
double LastObservation(std::string_view line) {
  const std::string_view digits = Columns(line, 195, 8);
  if (digits.size() != 8) return kNone;
  std::int32_t value = 0;
  for (const char c : digits) {
    if (!IsDigit(c)) return kNone;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Type 0 is no type: the line has none, as the window shows none.
double OrbitTypeNumber(std::string_view line) {
  const std::optional<unsigned> flags = ReadFlags(line);
  const unsigned type = flags ? *flags & kOrbitTypeBits : 0;
  return type != 0 ? type : kNone;
}

double FlagBits(std::string_view line) {
  const std::optional<unsigned> flags = ReadFlags(line);
  return flags ? *flags & ~kOrbitTypeBits : kNone;
}

// A line with blank number columns is no record: the search passes it over too.
double Numbered(std::string_view line) {
  const NumberColumns columns = ReadNumberColumns(line);
  if (columns.trimmed.empty()) return kNone;
  return columns.recordNumber > 0 ? 1 : 0;
}

// A column's reader for a block of lines: one loop, the number read inline.
using NumberOfLine = double (*)(std::string_view line);
template <NumberOfLine read>
void ReadEach(const std::string_view* lines, std::size_t count, double* values) {
  for (std::size_t i = 0; i < count; ++i) values[i] = read(lines[i]);
}

// A field shown as the record prints it, from its own columns.
template <std::size_t start, std::size_t length, std::size_t point>
ObjectField Printed(std::string name) {
  ObjectField field{std::move(name), FieldKind::kNumber, {}, start, length, 0};
  // Its keys are its values, to the decimals it is laid out with.
  constexpr int kDecimals = point < length ? static_cast<int>(length - point - 1) : 0;
  field.source = {field.name, ReadEach<NumberAt<start, length, point>>, {}, kDecimals, {}};
  return field;
}

template <NumberOfLine read>
ObjectField Computed(std::string name, FieldKind kind, int decimals, int keyDecimals) {
  ObjectField field{std::move(name), kind, {}, 0, 0, decimals};
  field.source = {field.name, ReadEach<read>, {}, keyDecimals, {}};
  return field;
}

template <NumberOfLine read, std::size_t start, std::size_t length>
ObjectField PrintedFrom(std::string name, int keyDecimals) {
  ObjectField field{std::move(name), FieldKind::kNumber, {}, start, length, 0};
  field.source = {field.name, ReadEach<read>, {}, keyDecimals, {}};
  return field;
}

std::vector<ObjectField> MakeElementFields() {
  std::vector<ObjectField> fields;
  fields.push_back(Printed<9, 5, 2>("H"));
  fields.push_back(Printed<15, 5, 2>("G"));
  fields.push_back(Printed<27, 9, 3>("M"));
  fields.push_back(Printed<38, 9, 3>("peri"));
  fields.push_back(Printed<49, 9, 3>("node"));
  fields.push_back(Printed<60, 9, 3>("incl"));
  fields.push_back(PrintedFrom<Eccentricity, 71, 9>("e", 7));
  fields.push_back(Printed<81, 11, 2>("n"));
  fields.push_back(PrintedFrom<SemimajorAxis, 93, 11>("a", 7));
  fields.push_back(Computed<Perihelion>("q", FieldKind::kNumber, 7, -1));
  fields.push_back(Computed<Aphelion>("Q", FieldKind::kNumber, 7, -1));
  fields.push_back(Computed<Period>("period", FieldKind::kNumber, 4, -1));
  fields.push_back(PrintedFrom<Uncertainty, 106, 1>("U", 0));
  fields.push_back(Printed<118, 5, 5>("obs"));
  fields.push_back(Printed<124, 3, 3>("opp"));
  fields.push_back(Printed<138, 4, 1>("rms"));
  fields.push_back(Computed<EpochJulianDate>("epoch", FieldKind::kNumber, 1, 1));
  fields.push_back(PrintedFrom<LastObservation, 195, 8>("lastobs", 0));
  fields.push_back(Computed<OrbitTypeNumber>("type", FieldKind::kOrbitType, 0, 0));
  fields.push_back(Computed<FlagBits>("flag", FieldKind::kFlags, 0, 0));
  fields.push_back(Computed<Numbered>(std::string(kNumberedField), FieldKind::kYesNo, 0, 0));
  fields.push_back(ObjectField{"text", FieldKind::kText, {}, 0, 0, 0});
  return fields;
}

}  // namespace

const FieldRegistry& ElementFields() {
  static const FieldRegistry registry(MakeElementFields());
  return registry;
}

}  // namespace mpcorb
