#include "motion/record_elements.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "astronomy/epoch.h"
#include "motion/decimal_text.h"
#include "motion/object_motion.h"
#include "text/fixed_number.h"
#include "text/text.h"

// The elements of a record, read from the columns the MPC's "Export Format for
// Minor-Planet Orbits" gives them:
//   https://minorplanetcenter.net/iau/info/MPOrbitFormat.html
namespace mpcorb {
namespace {

// A number of the columns from `start`, `length` long, in any form the
// motion layer's one reader of decimals takes; no value where they are blank
// or hold anything but one number.
std::optional<double> ColumnNumberAnyForm(std::string_view line, std::size_t start,
                                          std::size_t length) noexcept {
  return ReadDecimal(Columns(line, start, length));
}

// The same number. The MPC writes these columns as blanks, an optional '-',
// digits and one decimal point: such a text of at most 15 digits is read here
// as the integer of its digits over a power of ten, both exact in a double, so
// that their quotient is the correctly rounded value from_chars would give. Any
// other text goes to ReadDecimal.
std::optional<double> ColumnNumber(std::string_view line, std::size_t start,
                                   std::size_t length) noexcept {
  const std::string_view text = Columns(line, start, length);
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (negative) ++at;
  std::uint64_t digits = 0;
  int digitCount = 0, decimals = -1;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (IsDigit(c)) {
      digits = digits * 10 + static_cast<unsigned>(c - '0');
      ++digitCount;
      if (decimals >= 0) ++decimals;
    } else if (c == '.' && decimals < 0) {
      decimals = 0;
    } else {
      break;
    }
  }
  std::size_t end = at;
  while (end < text.size() && text[end] == ' ') ++end;
  if (digitCount == 0 || digitCount > 15 || end != text.size())
    return ColumnNumberAnyForm(line, start, length);
  const double value = static_cast<double>(digits) / kExactPowersOfTen[decimals < 0 ? 0 : decimals];
  return negative ? -value : value;
}

// The same for a column as the MPC lays it out, kWidth wide with its point
// kPoint characters in ("162.68631": 9, 3), read as a list reads it; any other
// text goes to ColumnNumber.
template <std::size_t kWidth, std::size_t kPoint>
std::optional<double> LaidOutNumber(std::string_view line, std::size_t start) noexcept {
  if (const std::optional<double> value = ReadLaidOutColumn<kWidth, kPoint>(line, start))
    return value;
  return ColumnNumber(line, start, kWidth);
}

constexpr double kDegPerRad = 180.0 / std::numbers::pi;

// The half units of the last printed digit of n (deg/day, 8 decimals) and of a
// (au, 7 decimals).
constexpr double kMeanMotionHalfUnit = 0.5e-8;
constexpr double kSemimajorAxisHalfUnit = 0.5e-7;

RecordElements Refused(PlaceRefusal refusal) noexcept {
  RecordElements refused;
  refused.refusal = refusal;
  return refused;
}

}  // namespace

std::string_view PlaceRefusalText(PlaceRefusal refusal) noexcept {
  switch (refusal) {
    case PlaceRefusal::kNone:
      return {};
    case PlaceRefusal::kNoEpoch:
      return "no position: the record has no epoch";
    case PlaceRefusal::kNoMeanAnomaly:
      return "no position: the record has no mean anomaly";
    case PlaceRefusal::kNoPerihelion:
      return "no position: the record has no argument of perihelion";
    case PlaceRefusal::kNoNode:
      return "no position: the record has no ascending node";
    case PlaceRefusal::kNoInclination:
      return "no position: the record has no inclination";
    case PlaceRefusal::kNoEccentricity:
      return "no position: the record has no eccentricity";
    case PlaceRefusal::kNotElliptic:
      return "no position: the orbit is not elliptic";
    case PlaceRefusal::kNoSemimajorAxis:
      return "no position: the record has no semimajor axis";
  }
  return {};
}

std::optional<std::int32_t> EpochMemo::DayOf(std::string_view columns) noexcept {
  if (known_ && columns == std::string_view(columns_, size_)) return day_;
  day_ = PackedEpochDayNumber(Trim(columns));
  known_ = columns.size() <= std::size(columns_);
  size_ = known_ ? columns.size() : 0;
  std::copy_n(columns.data(), size_, columns_);
  return day_;
}

RecordElements ReadRecordElements(std::string_view line) noexcept {
  EpochMemo epochs;
  return ReadRecordElements(line, epochs);
}

RecordElements ReadRecordElements(std::string_view line, EpochMemo& epochs) noexcept {
  const auto epochDay = epochs.DayOf(Columns(line, 21, 5));
  if (!epochDay) return Refused(PlaceRefusal::kNoEpoch);
  const auto meanAnomaly = LaidOutNumber<9, 3>(line, 27);
  if (!meanAnomaly) return Refused(PlaceRefusal::kNoMeanAnomaly);
  const auto perihelion = LaidOutNumber<9, 3>(line, 38);
  if (!perihelion) return Refused(PlaceRefusal::kNoPerihelion);
  const auto node = LaidOutNumber<9, 3>(line, 49);
  if (!node) return Refused(PlaceRefusal::kNoNode);
  const auto inclination = LaidOutNumber<9, 3>(line, 60);
  if (!inclination) return Refused(PlaceRefusal::kNoInclination);
  const auto eccentricity = LaidOutNumber<9, 1>(line, 71);
  if (!eccentricity || *eccentricity < 0) return Refused(PlaceRefusal::kNoEccentricity);
  if (*eccentricity >= 1) return Refused(PlaceRefusal::kNotElliptic);
  // A value of n or a that is not positive counts as blank.
  const double meanMotion = LaidOutNumber<11, 2>(line, 81).value_or(0);
  const double semimajorAxis = LaidOutNumber<11, 3>(line, 93).value_or(0);
  const bool haveMeanMotion = meanMotion > 0, haveSemimajorAxis = semimajorAxis > 0;
  if (!haveMeanMotion && !haveSemimajorAxis) return Refused(PlaceRefusal::kNoSemimajorAxis);

  // n = k a^-1.5 ties the two. Through it n's rounding moves a by 2/3 of its
  // relative size; the value whose rounding moves a less decides (n below
  // some 2.95 au, a beyond).
  const auto axisOfMotion = [](double nDegPerDay) {
    const double ratio = kGaussK / (nDegPerDay / kDegPerRad);
    return std::cbrt(ratio * ratio);  // pow(ratio, 2) is this product, correctly rounded
  };
  const auto motionOfAxis = [](double aAu) {
    return kGaussK / (aAu * std::sqrt(aAu)) * kDegPerRad;
  };
  bool fromMeanMotion = haveMeanMotion;
  if (haveMeanMotion && haveSemimajorAxis) {
    fromMeanMotion =
        (2.0 / 3.0) * kMeanMotionHalfUnit / meanMotion < kSemimajorAxisHalfUnit / semimajorAxis;
  }
  RecordElements read;
  OrbitalElements& elements = read.elements;
  elements.epochTtJulianDate = DayNumberToJulianDate(*epochDay);
  elements.meanAnomalyDeg = *meanAnomaly;
  elements.argumentOfPerihelionDeg = *perihelion;
  elements.ascendingNodeDeg = *node;
  elements.inclinationDeg = *inclination;
  elements.eccentricity = *eccentricity;
  elements.meanMotionDegPerDay = fromMeanMotion ? meanMotion : motionOfAxis(semimajorAxis);
  elements.semimajorAxisAu = fromMeanMotion ? axisOfMotion(meanMotion) : semimajorAxis;
  read.absoluteMagnitudeH = LaidOutNumber<5, 2>(line, 9);
  read.slopeG = LaidOutNumber<5, 2>(line, 15).value_or(0.15);
  return read;
}

MotionOfRecord MotionFromRecord(std::string_view line, MotionModel model) {
  const RecordElements read = ReadRecordElements(line);
  if (read.refusal != PlaceRefusal::kNone)
    return {std::nullopt, std::string(PlaceRefusalText(read.refusal))};
  return {ObjectMotion(read.elements, read.absoluteMagnitudeH, read.slopeG, model), {}};
}

}  // namespace mpcorb
