/*
 * Turns one catalogue line into an object's motion, or into the sentence that says why it has
 * none. MotionFromRecord goes through the ReadRecordElements without a memo, which makes an
 * EpochMemo for that one line. A caller that reads many lines passes its own memo instead, so that
 * a run of equal epoch columns is unpacked once.
 */
#include "motion/record_elements.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "astronomy/epoch.h"
#include "motion/object_motion.h"
#include "text/text.h"

namespace mpcorb {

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
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn of one left out.
  return {};
}

std::optional<std::int32_t> EpochMemo::DayOf(std::string_view columns) noexcept {
  // Five bytes, as nearly every line has them, compared as two words: a call
  // of memcmp a record cost as much as the rest of this.
  if (known_ && columns.size() == size_) {
    if (size_ != std::size(columns_)) {
      if (columns == std::string_view(columns_, size_)) return day_;
    } else {
      std::uint32_t have = 0, held = 0;
      std::memcpy(&have, columns.data(), 4);
      std::memcpy(&held, columns_, 4);
      if (have == held && columns[4] == columns_[4]) return day_;
    }
  }
  // A day that cannot be read is remembered too. The memo compares the columns untrimmed, so the
  // same epoch with other blanks is unpacked again.
  day_ = PackedEpochDayNumber(Trim(columns));
  // Longer text than columns_ holds is not kept: size_ 0 copies nothing, and known_ false sends
  // the next call to unpack.
  known_ = columns.size() <= std::size(columns_);
  size_ = known_ ? columns.size() : 0;
  std::copy_n(columns.data(), size_, columns_);
  return day_;
}

RecordElements ReadRecordElements(std::string_view line) noexcept {
  EpochMemo epochs;
  return ReadRecordElements(line, epochs);
}

MotionOfRecord MotionFromRecord(std::string_view line, MotionModel model) {
  const RecordElements read = ReadRecordElements(line);
  if (read.refusal != PlaceRefusal::kNone)
    return {std::nullopt, std::string(PlaceRefusalText(read.refusal))};
  return {ObjectMotion(read.elements, read.absoluteMagnitudeH, read.slopeG, model), {}};
}

}  // namespace mpcorb
