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

// The MPC's export format, columns given 1-based as its page gives them.
template <std::size_t start, std::size_t length>
double NumberAt(std::string_view line) {
  return ReadFixedNumber(Columns(line, start, length)).value_or(kNone);
}

constexpr std::size_t kEccentricity = 71;
constexpr std::size_t kSemimajorAxis = 93;

double Eccentricity(std::string_view line) { return NumberAt<kEccentricity, 9>(line); }
double SemimajorAxis(std::string_view line) { return NumberAt<kSemimajorAxis, 11>(line); }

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

// A field shown as the record prints it, from its own columns.
template <std::size_t start, std::size_t length>
ObjectField Printed(std::string name) {
  ObjectField field{std::move(name), FieldKind::kNumber, {}, start, length, 0};
  field.source = {field.name, NumberAt<start, length>, {}};
  return field;
}

template <LineReader read>
ObjectField Computed(std::string name, FieldKind kind, int decimals) {
  ObjectField field{std::move(name), kind, {}, 0, 0, decimals};
  field.source = {field.name, read, {}};
  return field;
}

template <LineReader read, std::size_t start, std::size_t length>
ObjectField PrintedFrom(std::string name) {
  ObjectField field{std::move(name), FieldKind::kNumber, {}, start, length, 0};
  field.source = {field.name, read, {}};
  return field;
}

std::vector<ObjectField> MakeElementFields() {
  std::vector<ObjectField> fields;
  fields.push_back(Printed<9, 5>("H"));
  fields.push_back(Printed<15, 5>("G"));
  fields.push_back(Printed<27, 9>("M"));
  fields.push_back(Printed<38, 9>("peri"));
  fields.push_back(Printed<49, 9>("node"));
  fields.push_back(Printed<60, 9>("incl"));
  fields.push_back(Printed<kEccentricity, 9>("e"));
  fields.push_back(Printed<81, 11>("n"));
  fields.push_back(Printed<kSemimajorAxis, 11>("a"));
  fields.push_back(Computed<Perihelion>("q", FieldKind::kNumber, 7));
  fields.push_back(Computed<Aphelion>("Q", FieldKind::kNumber, 7));
  fields.push_back(Computed<Period>("period", FieldKind::kNumber, 4));
  fields.push_back(PrintedFrom<Uncertainty, 106, 1>("U"));
  fields.push_back(Printed<118, 5>("obs"));
  fields.push_back(Printed<124, 3>("opp"));
  fields.push_back(Printed<138, 4>("rms"));
  fields.push_back(Computed<EpochJulianDate>("epoch", FieldKind::kNumber, 1));
  fields.push_back(PrintedFrom<LastObservation, 195, 8>("lastobs"));
  fields.push_back(Computed<OrbitTypeNumber>("type", FieldKind::kOrbitType, 0));
  fields.push_back(Computed<FlagBits>("flag", FieldKind::kFlags, 0));
  fields.push_back(Computed<Numbered>(std::string(kNumberedField), FieldKind::kYesNo, 0));
  fields.push_back(ObjectField{"text", FieldKind::kText, {}, 0, 0, 0});
  return fields;
}

}  // namespace

const FieldRegistry& ElementFields() {
  static const FieldRegistry registry(MakeElementFields());
  return registry;
}

}  // namespace mpcorb
