#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <string_view>

#include "astronomy/epoch.h"
#include "motion/decimal_text.h"
#include "motion/object_motion.h"
#include "motion/record_elements.h"
#include "text/fixed_number.h"
#include "text/text.h"

// The reading of a record's elements, built once for each processor level by
// the file that includes this (record_elements.cpp, and the sweep's kernels,
// which read every record); internal linkage, so that no build lends its copy
// to another. The columns are those the MPC's "Export Format for Minor-Planet
// Orbits" gives them:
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

// No number, where a record's optional values would go through memory: a
// 16-byte load of a value stored as two parts waits for both stores, several
// times a record. No column's number is NaN: ReadDecimal takes finite ones.
constexpr double kNoNumber = std::numeric_limits<double>::quiet_NaN();

// The same for a column as the MPC lays it out, kWidth wide with its point
// kPoint characters in ("162.68631": 9, 3), read as a list reads it; any other
// text goes to ColumnNumber. kNoNumber where there is none.
template <std::size_t kWidth, std::size_t kPoint>
[[gnu::always_inline]] inline double LaidOutNumber(std::string_view line,
                                                   std::size_t start) noexcept {
  if (const std::optional<double> value = ReadLaidOutColumn<kWidth, kPoint>(line, start))
    return *value;
  return ColumnNumber(line, start, kWidth).value_or(kNoNumber);
}

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

// The half units of the last printed digit of n (deg/day, 8 decimals) and of a
// (au, 7 decimals).
constexpr double kMeanMotionHalfUnit = 0.5e-8;
constexpr double kSemimajorAxisHalfUnit = 0.5e-7;

RecordElements Refused(PlaceRefusal refusal) noexcept {
  RecordElements refused;
  refused.refusal = refusal;
  return refused;
}

// ReadRecordElements, inlined where a build reads every record.
[[gnu::always_inline]] inline RecordElements ReadRecordElementsBody(std::string_view line,
                                                                    EpochMemo& epochs) noexcept {
  const auto epochDay = epochs.DayOf(Columns(line, 21, 5));
  if (!epochDay) return Refused(PlaceRefusal::kNoEpoch);
  const double meanAnomaly = LaidOutNumber<9, 3>(line, 27);
  if (std::isnan(meanAnomaly)) return Refused(PlaceRefusal::kNoMeanAnomaly);
  const double perihelion = LaidOutNumber<9, 3>(line, 38);
  if (std::isnan(perihelion)) return Refused(PlaceRefusal::kNoPerihelion);
  const double node = LaidOutNumber<9, 3>(line, 49);
  if (std::isnan(node)) return Refused(PlaceRefusal::kNoNode);
  const double inclination = LaidOutNumber<9, 3>(line, 60);
  if (std::isnan(inclination)) return Refused(PlaceRefusal::kNoInclination);
  const double eccentricity = LaidOutNumber<9, 1>(line, 71);
  if (std::isnan(eccentricity) || eccentricity < 0) return Refused(PlaceRefusal::kNoEccentricity);
  if (eccentricity >= 1) return Refused(PlaceRefusal::kNotElliptic);
  // A value of n or a that is not positive counts as blank, as none does.
  const double meanMotion = LaidOutNumber<11, 2>(line, 81);
  const double semimajorAxis = LaidOutNumber<11, 3>(line, 93);
  const bool haveMeanMotion = meanMotion > 0, haveSemimajorAxis = semimajorAxis > 0;
  if (!haveMeanMotion && !haveSemimajorAxis) return Refused(PlaceRefusal::kNoSemimajorAxis);

  // n = k a^-1.5 ties the two. Through it n's rounding moves a by 2/3 of its
  // relative size; the value whose rounding moves a less decides (n below
  // some 2.95 au, a beyond).
  const auto axisOfMotion = [](double nDegPerDay) {
    const double ratio = kGaussK / (nDegPerDay / kDegreesPerRadian);
    return std::cbrt(ratio * ratio);  // pow(ratio, 2) is this product, correctly rounded
  };
  const auto motionOfAxis = [](double aAu) {
    return kGaussK / (aAu * std::sqrt(aAu)) * kDegreesPerRadian;
  };
  bool fromMeanMotion = haveMeanMotion;
  if (haveMeanMotion && haveSemimajorAxis) {
    fromMeanMotion =
        (2.0 / 3.0) * kMeanMotionHalfUnit / meanMotion < kSemimajorAxisHalfUnit / semimajorAxis;
  }
  RecordElements read;
  OrbitalElements& elements = read.elements;
  elements.epochTtJulianDate = DayNumberToJulianDate(*epochDay);
  elements.meanAnomalyDeg = meanAnomaly;
  elements.argumentOfPerihelionDeg = perihelion;
  elements.ascendingNodeDeg = node;
  elements.inclinationDeg = inclination;
  elements.eccentricity = eccentricity;
  elements.meanMotionDegPerDay = fromMeanMotion ? meanMotion : motionOfAxis(semimajorAxis);
  elements.semimajorAxisAu = fromMeanMotion ? axisOfMotion(meanMotion) : semimajorAxis;
  if (const double h = LaidOutNumber<5, 2>(line, 9); !std::isnan(h)) read.absoluteMagnitudeH = h;
  const double g = LaidOutNumber<5, 2>(line, 15);
  read.slopeG = std::isnan(g) ? 0.15 : g;
  return read;
}

}  // namespace
}  // namespace mpcorb
