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

// The epoch's columns of the record read last and their day, which the next
// record most often shares: a catalogue's records are mostly of a few epochs.
class EpochMemo {
 public:
  // The day of the packed epoch `columns` (columns 21-25 as the line has them).
  std::optional<std::int32_t> DayOf(std::string_view columns) noexcept;

 private:
  char columns_[5] = {};
  std::size_t size_ = 0;
  bool known_ = false;
  std::optional<std::int32_t> day_;
};

// The elements of the record `line`, read at the precision printed; of n and a
// the more precise decides and the other follows by n = k a^-1.5. A refusal for
// a line without epoch, M, peri, node, incl, e, a (or n), or with e >= 1.
// Allocates nothing and never throws: a sweep reads every record with it,
// keeping the epochs in one memo.
RecordElements ReadRecordElements(std::string_view line, EpochMemo& epochs) noexcept;
RecordElements ReadRecordElements(std::string_view line) noexcept;

}  // namespace mpcorb
