#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "motion/orbital_elements.h"

// The elements of one catalogue record as the motion layer reads them, and why
// a record has none: what a single object's motion and the sweep over every
// record share, so that both place the same records and refuse the same ones.
namespace mpcorb {

// Why a record cannot be placed; kNone where it can.
enum class PlaceRefusal : std::uint8_t {
  kNone,
  kNoEpoch,
  kNoMeanAnomaly,
  kNoPerihelion,
  kNoNode,
  kNoInclination,
  kNoEccentricity,
  kNotElliptic,
  kNoSemimajorAxis,
};

// The reason shown for a refusal ("no position: the orbit is not elliptic");
// empty for kNone.
std::string_view PlaceRefusalText(PlaceRefusal refusal) noexcept;

struct RecordElements {
  OrbitalElements elements;
  std::optional<double> absoluteMagnitudeH;    // none where columns 9-13 are blank
  double slopeG = 0.15;                        // 0.15 where columns 15-19 are blank
  PlaceRefusal refusal = PlaceRefusal::kNone;  // elements and H, G meaningless unless kNone
};

// The elements of the record `line`, read at the precision printed; of n and a
// the more precise decides and the other follows by n = k a^-1.5. A refusal for
// a line without epoch, M, peri, node, incl, e, a (or n), or with e >= 1.
// Allocates nothing and never throws: a sweep reads every record with it.
RecordElements ReadRecordElements(std::string_view line) noexcept;

}  // namespace mpcorb
