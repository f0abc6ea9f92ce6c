#pragma once

#include <cstddef>

#include "selection/field.h"

// The readers of the numbers a list reads from the record's own columns, line
// after line: built for any x86-64 and for x86-64-v3, where a column laid out
// as the MPC writes it is read in one vector (text/fixed_number.h), the one
// to use chosen once by the processor.
namespace mpcorb {

// The reader of a column as the record prints it, with where it stands:
// `length` wide from `start` (1-based), its point `point` characters in
// (`length` where it has none).
struct PrintedColumnReader {
  LinesReader read;
  std::size_t start, length, point;
};

struct ElementReaders {
  PrintedColumnReader magnitudeH, slopeG, meanAnomaly, perihelion, node, inclination;
  PrintedColumnReader eccentricity, meanMotion, semimajorAxis;
  LinesReader perihelionDistance, aphelionDistance, period;
  PrintedColumnReader observations, oppositions, rms;
};

// The widest build this processor runs.
const ElementReaders& BestElementReaders() noexcept;

const ElementReaders& ElementReadersBaseline() noexcept;
const ElementReaders& ElementReadersX86_64V3() noexcept;

}  // namespace mpcorb
