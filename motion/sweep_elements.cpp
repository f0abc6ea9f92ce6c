#include "motion/sweep_elements.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "motion/ecliptic_frame.h"
#include "motion/worker_threads.h"

namespace mpcorb {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

}  // namespace

SweepElements SweepElements::FromRecords(const RecordList& records, unsigned threads) {
  const std::size_t size = records.size();
  SweepElements arrays;
  arrays.size_ = size;
  for (auto* column :
       {&arrays.pax_, &arrays.pay_, &arrays.paz_, &arrays.qbx_, &arrays.qby_, &arrays.qbz_,
        &arrays.meanMotionRadPerDay_, &arrays.meanAnomalyRad_, &arrays.eccentricity_})
    *column = std::make_unique_for_overwrite<double[]>(size);
  arrays.magnitudeH_ = std::make_unique_for_overwrite<float[]>(size);
  arrays.slopeG_ = std::make_unique_for_overwrite<float[]>(size);
  arrays.refusal_ = std::make_unique_for_overwrite<PlaceRefusal[]>(size);
  const PreparedArrays into{arrays.pax_.get(),
                            arrays.pay_.get(),
                            arrays.paz_.get(),
                            arrays.qbx_.get(),
                            arrays.qby_.get(),
                            arrays.qbz_.get(),
                            arrays.meanMotionRadPerDay_.get(),
                            arrays.meanAnomalyRad_.get(),
                            arrays.eccentricity_.get()};
  const PrepareBlockFunction prepare = PrepareBlockOf(BestSweepKernel());

  const double cosObliquity = std::cos(kObliquityJ2000Arcsec / 3600.0 * kRadPerDeg);
  const double sinObliquity = std::sin(kObliquityJ2000Arcsec / 3600.0 * kRadPerDeg);
  const unsigned workers = WorkerCount(threads, size / kSweepBlockSize + 1);
  std::vector<double> earliest(workers), latest(workers);
  RunOnWorkers(workers, [&](unsigned worker) {
    const std::size_t begin = size * worker / workers, end = size * (worker + 1) / workers;
    // Kept here and written once: the workers' entries share a cache line.
    double earliestHere = std::numeric_limits<double>::infinity();
    double latestHere = -std::numeric_limits<double>::infinity();
    // A block's elements are read one record after another, then prepared in
    // loops the compiler vectorises.
    RecordElementsBlock block;
    EpochMemo epochs;
    for (std::size_t first = begin; first < end; first += kSweepBlockSize) {
      const std::size_t count = std::min(kSweepBlockSize, end - first);
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = first + i;
        RecordElements read = ReadRecordElements(records[k], epochs);
        arrays.refusal_[k] = read.refusal;
        if (read.refusal != PlaceRefusal::kNone) {
          // Harmless figures that the kernel computes and then replaces by NaN.
          read.elements = OrbitalElements{};
          read.elements.semimajorAxisAu = 1;
          read.absoluteMagnitudeH.reset();
        } else {
          earliestHere = std::min(earliestHere, read.elements.epochTtJulianDate);
          latestHere = std::max(latestHere, read.elements.epochTtJulianDate);
        }
        const OrbitalElements& el = read.elements;
        block.epochTtJulianDate[i] = el.epochTtJulianDate;
        block.meanAnomalyDeg[i] = el.meanAnomalyDeg;
        block.perihelionDeg[i] = el.argumentOfPerihelionDeg;
        block.nodeDeg[i] = el.ascendingNodeDeg;
        block.inclinationDeg[i] = el.inclinationDeg;
        block.eccentricity[i] = el.eccentricity;
        block.meanMotionDegPerDay[i] = el.meanMotionDegPerDay;
        block.semimajorAxisAu[i] = el.semimajorAxisAu;
        arrays.magnitudeH_[k] = read.absoluteMagnitudeH
                                    ? static_cast<float>(*read.absoluteMagnitudeH)
                                    : std::numeric_limits<float>::quiet_NaN();
        arrays.slopeG_[k] = static_cast<float>(read.slopeG);
      }
      prepare(block, count, cosObliquity, sinObliquity, kSweepCommonEpochTtJulianDate, first,
              into);
    }
    earliest[worker] = earliestHere;
    latest[worker] = latestHere;
  });
  const double firstEpoch = *std::min_element(earliest.begin(), earliest.end());
  const double lastEpoch = *std::max_element(latest.begin(), latest.end());
  if (firstEpoch <= lastEpoch) {
    arrays.earliestEpoch_ = firstEpoch;
    arrays.latestEpoch_ = lastEpoch;
  }
  return arrays;
}

SweepInput SweepElements::Input() const noexcept {
  return {pax_.get(),
          pay_.get(),
          paz_.get(),
          qbx_.get(),
          qby_.get(),
          qbz_.get(),
          meanMotionRadPerDay_.get(),
          meanAnomalyRad_.get(),
          eccentricity_.get(),
          magnitudeH_.get(),
          slopeG_.get(),
          reinterpret_cast<const std::uint8_t*>(refusal_.get())};
}

std::size_t SweepElements::MemoryBytes() const noexcept {
  return size() * (9 * sizeof(double) + 2 * sizeof(float) + sizeof(PlaceRefusal));
}

}  // namespace mpcorb
