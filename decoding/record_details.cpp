#include "decoding/record_details.h"

#include <cstdio>

#include "astronomy/epoch.h"
#include "decoding/number_text.h"
#include "decoding/orbit_flags.h"
#include "decoding/record_name.h"
#include "text/fixed_number.h"
#include "text/fixed_text.h"
#include "text/text.h"

namespace mpcorb {
namespace {

struct Span {
  std::size_t start;  // 1-based
  std::size_t length;
};

// The further columns, in the order of the line, each with the text it gives
// trimmed; the rest are read by the rules below.
struct TrimmedColumn {
  std::string RecordDetails::*text;
  Span span;
};
constexpr TrimmedColumn kTrimmedColumns[] = {
    {&RecordDetails::u, {106, 1}},
    {&RecordDetails::reference, {108, 9}},
    {&RecordDetails::observations, {118, 5}},
    {&RecordDetails::oppositions, {124, 3}},
    {&RecordDetails::arc, {128, 9}},
    {&RecordDetails::rms, {138, 4}},
    {&RecordDetails::computer, {151, 10}},
};
constexpr Span kEpoch{21, 5};
constexpr Span kOrbEc{71, 9};
constexpr Span kDailyMo{81, 11};
constexpr Span kSMAxis{93, 11};
constexpr Span kCoarsePerturbers{143, 3};
constexpr Span kPrecisePerturbers{147, 3};
constexpr Span kLastObs{195, 8};  // YYYYMMDD

std::string_view ColumnsOf(std::string_view line, Span span) noexcept {
  return Columns(line, span.start, span.length);
}

std::string DateText(const CalendarDate& date) {
  // Day numbers give years of four digits: the text is always 10 characters.
  char text[16];
  const int length =
      std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

// A run of decimal digits that fills all of `digits`.
std::optional<int> ReadDigits(std::string_view digits) noexcept {
  if (digits.empty()) return std::nullopt;
  int value = 0;
  for (const char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// Columns 195-202 as a date, where they are eight digits naming one. The MPC
// writes 00 for a day, or a month and day, that it does not know (19960000: in
// 1996); the text then gives what is known ("1996", "1996-05"), where the first
// day of it is a date.
std::string LastObservationText(std::string_view line) {
  const std::string_view digits = ColumnsOf(line, kLastObs);
  if (digits.size() != kLastObs.length) return {};
  const std::optional<int> year = ReadDigits(digits.substr(0, 4));
  const std::optional<int> month = ReadDigits(digits.substr(4, 2));
  const std::optional<int> day = ReadDigits(digits.substr(6, 2));
  if (!year || !month || !day) return {};
  if (*day == 0) {
    if (!DayNumberOfDate(*year, *month == 0 ? 1 : *month, 1)) return {};
    std::string known(digits.substr(0, 4));
    if (*month != 0) (known += '-') += digits.substr(4, 2);
    return known;
  }
  if (!DayNumberOfDate(*year, *month, *day)) return {};
  return DateText({*year, *month, *day});
}

std::string PerturbersText(std::string_view line) {
  const std::string_view coarse = Trim(ColumnsOf(line, kCoarsePerturbers));
  const std::string_view precise = Trim(ColumnsOf(line, kPrecisePerturbers));
  std::string text(coarse);
  if (!coarse.empty() && !precise.empty()) text += ' ';
  text += precise;
  return text;
}

void ComputeOrbitSize(std::string_view line, char decimalSeparator, RecordDetails& details) {
  const std::optional<double> a = ReadFixedNumber(ColumnsOf(line, kSMAxis));
  const std::optional<double> e = ReadFixedNumber(ColumnsOf(line, kOrbEc));
  if (a && e) {
    details.perihelion = FixedText(*a * (1 - *e), 7, decimalSeparator);
    // An orbit of e >= 1 is open: it has no aphelion.
    if (*e < 1) details.aphelion = FixedText(*a * (1 + *e), 7, decimalSeparator);
  }
  const std::optional<double> n = ReadFixedNumber(ColumnsOf(line, kDailyMo));
  if (n && *n > 0) {
    const double days = 360 / *n;
    details.period = FixedText(days / 365.25, 2, decimalSeparator) + " y (" +
                     FixedText(days, 1, decimalSeparator) + " d)";
  }
}

}  // namespace

RecordDetails DecodeDetails(std::string_view line, char decimalSeparator) {
  RecordDetails details;
  details.packed = TrimmedNumberColumns(line);
  details.designation = ReadableDesignation(line, TrimmedNameColumns(line));
  for (const TrimmedColumn& column : kTrimmedColumns) {
    details.*column.text = Trim(ColumnsOf(line, column.span));
  }
  details.perturbers = PerturbersText(line);
  if (const std::optional<unsigned> flags = ReadFlags(line)) {
    details.orbitType = OrbitTypeText(*flags);
    details.flags = FlagsText(*flags);
  }
  details.lastObs = LastObservationText(line);
  ComputeOrbitSize(line, decimalSeparator, details);
  details.epochDayNumber = PackedEpochDayNumber(ColumnsOf(line, kEpoch));
  if (details.epochDayNumber) details.epoch = DateText(DateOfDayNumber(*details.epochDayNumber));
  return details;
}

std::string UncertaintyMeaning(std::string_view u) {
  // The MPC's uncertainty parameter: 0 to 9 from the orbit's in-orbit longitude
  // runoff in arc seconds a decade, below the bounds of its table
  // (https://docs.minorplanetcenter.net/mpc-ops-docs/orbits/uncertainty-parameter/),
  // or a letter of the export format's page.
  static constexpr std::string_view kRunoffBelow[] = {
      "less than 1.0", "less than 4.4", "less than 19.6", "less than 86.5",
      "less than 382", "less than 1692", "less than 7488", "less than 33121",
      "less than 146502", "146502 or more",
  };
  if (u.empty()) return {};
  if (u.size() == 1 && u[0] >= '0' && u[0] <= '9') {
    return "Uncertainty " + std::string(u) +
           " of 0 (very small) to 9 (extremely large): the orbit's longitude runs off by " +
           std::string(kRunoffBelow[u[0] - '0']) + "\" a decade";
  }
  if (u == "E") return "The orbital eccentricity was assumed";
  if (u == "D") return "A double (or multiple) designation is involved";
  if (u == "F") return "The eccentricity was assumed, and a double (or multiple) designation "
                       "is involved";
  return "Not one of the MPC's codes for the uncertainty";
}

}  // namespace mpcorb
