#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

#include "selection/element_readers.h"
#include "text/fixed_number.h"
#include "text/text.h"

// The readers, built once for each processor level by the file that includes
// this; internal linkage, so that no build lends its copy to another.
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

double PerihelionDistance(std::string_view line) {
  return SemimajorAxis(line) * (1 - Eccentricity(line));
}

// An open orbit (e >= 1) has no aphelion and no period.
double AphelionDistance(std::string_view line) {
  const double e = Eccentricity(line);
  return e < 1 ? SemimajorAxis(line) * (1 + e) : kNone;
}

// Kepler's third law in years and AU for a body of negligible mass.
double Period(std::string_view line) {
  const double a = SemimajorAxis(line);
  return Eccentricity(line) < 1 && a > 0 ? std::pow(a, 1.5) : kNone;
}

// A column's reader with where it stands, both from one layout.
template <std::size_t start, std::size_t length, std::size_t point>
constexpr PrintedColumnReader Printed() {
  return {ReadEachLine<NumberAt<start, length, point>>, start, length, point};
}

constexpr ElementReaders kThisBuild{Printed<9, 5, 2>(),
                                    Printed<15, 5, 2>(),
                                    Printed<27, 9, 3>(),
                                    Printed<38, 9, 3>(),
                                    Printed<49, 9, 3>(),
                                    Printed<60, 9, 3>(),
                                    Printed<71, 9, 1>(),
                                    Printed<81, 11, 2>(),
                                    Printed<93, 11, 3>(),
                                    ReadEachLine<PerihelionDistance>,
                                    ReadEachLine<AphelionDistance>,
                                    ReadEachLine<Period>,
                                    Printed<118, 5, 5>(),
                                    Printed<124, 3, 3>(),
                                    Printed<138, 4, 1>()};

}  // namespace
}  // namespace mpcorb
