#include "selection/element_fields.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "astronomy/epoch.h"
#include "decoding/number_text.h"
#include "decoding/orbit_flags.h"
#include "selection/element_readers.h"
#include "text/text.h"

namespace mpcorb {
namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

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

using NumberOfLine = double (*)(std::string_view line);

// A field shown as the record prints it, from its own columns.
ObjectField Printed(std::string name, const PrintedColumnReader& column) {
  ObjectField field{std::move(name), FieldKind::kNumber, {}, column.start, column.length, 0};
  // Its keys are its values, to the decimals it is laid out with.
  const int decimals =
      column.point < column.length ? static_cast<int>(column.length - column.point - 1) : 0;
  field.source = {field.name, column.read, {}, decimals, {}};
  return field;
}

ObjectField Computed(std::string name, FieldKind kind, int decimals, int keyDecimals,
                     LinesReader read) {
  ObjectField field{std::move(name), kind, {}, 0, 0, decimals};
  field.source = {field.name, read, {}, keyDecimals, {}};
  return field;
}

template <NumberOfLine read>
ObjectField Computed(std::string name, FieldKind kind, int decimals, int keyDecimals) {
  return Computed(std::move(name), kind, decimals, keyDecimals, ReadEachLine<read>);
}

template <NumberOfLine read, std::size_t start, std::size_t length>
ObjectField PrintedFrom(std::string name, int keyDecimals) {
  ObjectField field{std::move(name), FieldKind::kNumber, {}, start, length, 0};
  field.source = {field.name, ReadEachLine<read>, {}, keyDecimals, {}};
  return field;
}

std::vector<ObjectField> MakeElementFields() {
  const ElementReaders& read = BestElementReaders();
  std::vector<ObjectField> fields;
  fields.push_back(Printed("H", read.magnitudeH));
  fields.push_back(Printed("G", read.slopeG));
  fields.push_back(Printed("M", read.meanAnomaly));
  fields.push_back(Printed("peri", read.perihelion));
  fields.push_back(Printed("node", read.node));
  fields.push_back(Printed("incl", read.inclination));
  fields.push_back(Printed("e", read.eccentricity));
  fields.push_back(Printed("n", read.meanMotion));
  fields.push_back(Printed("a", read.semimajorAxis));
  fields.push_back(Computed("q", FieldKind::kNumber, 7, -1, read.perihelionDistance));
  fields.push_back(Computed("Q", FieldKind::kNumber, 7, -1, read.aphelionDistance));
  fields.push_back(Computed("period", FieldKind::kNumber, 4, -1, read.period));
  fields.push_back(PrintedFrom<Uncertainty, 106, 1>("U", 0));
  fields.push_back(Printed("obs", read.observations));
  fields.push_back(Printed("opp", read.oppositions));
  fields.push_back(Printed("rms", read.rms));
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
