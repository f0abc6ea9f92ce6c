/*
 * Turns a catalogue's records into the arrays the sweep kernels read. FromRecords allocates every
 * array, gives each worker one contiguous share of the records, and takes each share block by
 * block: read the text, store the epochs, prepare the orbit. Workers meet only at the end, when
 * their epoch ranges are merged. Input then lends the finished arrays out as plain pointers.
 */
#include "motion/sweep_elements.h"

#include <algorithm>
#include <array>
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
  // These arrays start with indeterminate values, so the workers' shares must together cover every
  // index.
  for (auto* column :
       {&arrays.pax_, &arrays.pay_, &arrays.paz_, &arrays.qbx_, &arrays.qby_, &arrays.qbz_,
        &arrays.meanMotionRadPerDay_, &arrays.meanAnomalyRad_, &arrays.eccentricity_})
    *column = std::make_unique_for_overwrite<double[]>(size);
  arrays.magnitudeH_ = std::make_unique_for_overwrite<float[]>(size);
  arrays.slopeG_ = std::make_unique_for_overwrite<float[]>(size);
  arrays.epochDays_ = std::make_unique_for_overwrite<float[]>(size);
  arrays.refusal_ = std::make_unique_for_overwrite<PlaceRefusal[]>(size);
  // The pointers follow the member order of PreparedArrays. The arrays stay the owners.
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
  const ReadBlockFunction readBlock = ReadBlockOf(BestSweepKernel());

  const double cosObliquity = std::cos(kObliquityJ2000Arcsec / 3600.0 * kRadPerDeg);
  const double sinObliquity = std::sin(kObliquityJ2000Arcsec / 3600.0 * kRadPerDeg);
  // The limit is at least 1 even for an empty list; the division into shares and the dereferences
  // after the run need one worker or more.
  const unsigned workers = WorkerCount(threads, size / kSweepBlockSize + 1);
  std::vector<double> earliest(workers), latest(workers);
  RunOnWorkers(workers, [&](unsigned worker) {
    // Neighbouring shares meet without gap or overlap: 1000 records on 3 workers give 0-333,
    // 333-666 and 666-1000. Blocks start at a share's begin, so they need not lie on multiples of
    // 256.
    const std::size_t begin = size * worker / workers, end = size * (worker + 1) / workers;
    // A block's elements are read one record after another, then prepared in
    // loops the compiler vectorises.
    RecordElementsBlock block;
    // One memo a worker, carried from block to block and never shared between threads.
    EpochMemo epochs;
    std::array<std::string_view, kSweepBlockSize> lines;
    // The epochs kept here and written once: the workers' entries share a
    // cache line.
    ReadBlockOutput read{arrays.magnitudeH_.get(), arrays.slopeG_.get(), arrays.refusal_.get(),
                         std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()};
    for (std::size_t first = begin; first < end; first += kSweepBlockSize) {
      const std::size_t count = std::min(kSweepBlockSize, end - first);
      // The lines' middles are asked for at once, before any is read: the
      // processor's own prefetching, which sees accesses one line apart,
      // leaves every record waiting for the columns of n and a.
      for (std::size_t i = 0; i < count; ++i) {
        lines[i] = records[first + i];
        __builtin_prefetch(lines[i].data() + 64);
        __builtin_prefetch(lines[i].data() + 103);
      }
      // Must come before the two steps below, which take their input from `block`. H, G and the
      // refusal go straight to the arrays.
      readBlock(lines.data(), count, epochs, first, block, read);
      for (std::size_t i = 0; i < count; ++i) {
        // An epoch of 2461000.5 is kept as 9455.5.
        arrays.epochDays_[first + i] =
            static_cast<float>(block.epochTtJulianDate[i] - kSweepCommonEpochTtJulianDate);
      }
      prepare(block, count, cosObliquity, sinObliquity, kSweepCommonEpochTtJulianDate, first,
              into);
    }
    earliest[worker] = read.earliestEpoch;
    latest[worker] = read.latestEpoch;
  });
  const double firstEpoch = *std::min_element(earliest.begin(), earliest.end());
  const double lastEpoch = *std::max_element(latest.begin(), latest.end());
  // A worker that placed nothing leaves plus and minus infinity, which do not affect the merge. If
  // none placed any, first exceeds last and both epochs stay 0.
  if (firstEpoch <= lastEpoch) {
    arrays.earliestEpoch_ = firstEpoch;
    arrays.latestEpoch_ = lastEpoch;
  }
  return arrays;
}

// The pointers are borrowed and hold only while the arrays live. The cast of the refusals requires
// PlaceRefusal to be one byte wide, as the kernel steps through them byte by byte.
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
  // The counts mirror the member arrays and must change with them; with a one-byte PlaceRefusal
  // this is 85 bytes an object.
  return size() * (9 * sizeof(double) + 3 * sizeof(float) + sizeof(PlaceRefusal));
}

}  // namespace mpcorb
