#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "decoding/record_list.h"
#include "motion/record_elements.h"
#include "motion/sweep_kernel.h"

// Every record's elements as arrays, one a quantity (structure of arrays),
// prepared for the sweep: read once per loaded catalogue, on all cores, and
// read by every sweep after.
namespace mpcorb {

// J2000: the epoch the arrays hold every mean anomaly at.
inline constexpr double kSweepCommonEpochTtJulianDate = 2451545.0;

class SweepElements {
 public:
  SweepElements() = default;

  // The elements of every record of `records`, read as ReadRecordElements reads
  // them, on `threads` threads (0: one a core). The mean anomalies are moved to
  // kSweepCommonEpochTtJulianDate by each record's own mean motion.
  static SweepElements FromRecords(const RecordList& records, unsigned threads = 0);

  std::size_t size() const noexcept { return size_; }
  // Why record `index` has no place; kNone where it has one.
  PlaceRefusal Refusal(std::size_t index) const noexcept { return refusal_[index]; }
  // The epoch of record `index` (TT Julian date), as the record gives it;
  // meaningless where it has no place. Kept as days from the common epoch in
  // a float, which holds every epoch a record can write exactly: a day's
  // start, 0.5 past a whole day, within 2^22 days of it.
  double EpochTtJulianDate(std::size_t index) const noexcept {
    return kSweepCommonEpochTtJulianDate + epochDays_[index];
  }
  // The earliest and the latest epoch of the placeable records (TT Julian
  // dates; 0 where none is placeable): how far a list of two-body figures lies
  // from the elements it rests on.
  double EarliestEpochTtJulianDate() const noexcept { return earliestEpoch_; }
  double LatestEpochTtJulianDate() const noexcept { return latestEpoch_; }
  // The arrays as the kernel reads them.
  SweepInput Input() const noexcept;
  // Bytes the arrays hold.
  std::size_t MemoryBytes() const noexcept;

 private:
  // Arrays left unset when made, so that their pages are first touched by the
  // threads that fill them, at once, rather than zeroed by one beforehand.
  template <typename T>
  using Array = std::unique_ptr<T[]>;
  std::size_t size_ = 0;
  Array<double> pax_, pay_, paz_, qbx_, qby_, qbz_;
  Array<double> meanMotionRadPerDay_, meanAnomalyRad_, eccentricity_;
  Array<float> magnitudeH_, slopeG_, epochDays_;
  Array<PlaceRefusal> refusal_;
  double earliestEpoch_ = 0, latestEpoch_ = 0;
};

}  // namespace mpcorb
