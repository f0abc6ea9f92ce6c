#include "motion/sweep_elements.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>

#include "motion/ecliptic_frame.h"
#include "motion/sweep_math.h"
#include "motion/worker_threads.h"

namespace mpcorb {
namespace {

namespace sm = sweep_math;
constexpr double kRadPerDeg = sm::kPi / 180.0;
constexpr std::size_t kChunk = 256;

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

  const double cosObliquity = std::cos(kObliquityJ2000Arcsec / 3600.0 * kRadPerDeg);
  const double sinObliquity = std::sin(kObliquityJ2000Arcsec / 3600.0 * kRadPerDeg);
  const unsigned workers = WorkerCount(threads, size / kChunk + 1);
  std::vector<double> earliest(workers, std::numeric_limits<double>::infinity());
  std::vector<double> latest(workers, -std::numeric_limits<double>::infinity());
  RunOnWorkers(workers, [&](unsigned worker) {
    const std::size_t begin = size * worker / workers, end = size * (worker + 1) / workers;
    // A chunk's angles are read first, then turned into the orbit's vectors in
    // a loop the compiler vectorises.
    double w[kChunk], node[kChunk], incl[kChunk], a[kChunk];
    for (std::size_t chunk = begin; chunk < end; chunk += kChunk) {
      const std::size_t count = std::min(kChunk, end - chunk);
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t k = chunk + i;
        RecordElements read = ReadRecordElements(records[k]);
        arrays.refusal_[k] = read.refusal;
        if (read.refusal != PlaceRefusal::kNone) {
          // Harmless figures that the kernel computes and then replaces by NaN.
          read.elements = OrbitalElements{};
          read.elements.semimajorAxisAu = 1;
          read.absoluteMagnitudeH.reset();
        } else {
          earliest[worker] = std::min(earliest[worker], read.elements.epochTtJulianDate);
          latest[worker] = std::max(latest[worker], read.elements.epochTtJulianDate);
        }
        const OrbitalElements& el = read.elements;
        const double n = el.meanMotionDegPerDay * kRadPerDeg;
        const double mean = el.meanAnomalyDeg * kRadPerDeg +
                            n * (kSweepCommonEpochTtJulianDate - el.epochTtJulianDate);
        arrays.meanAnomalyRad_[k] =
            mean - 2 * sm::kPi * std::floor((mean + sm::kPi) / (2 * sm::kPi));
        arrays.meanMotionRadPerDay_[k] = n;
        arrays.eccentricity_[k] = el.eccentricity;
        arrays.magnitudeH_[k] = read.absoluteMagnitudeH
                                    ? static_cast<float>(*read.absoluteMagnitudeH)
                                    : std::numeric_limits<float>::quiet_NaN();
        arrays.slopeG_[k] = static_cast<float>(read.slopeG);
        w[i] = el.argumentOfPerihelionDeg * kRadPerDeg;
        node[i] = el.ascendingNodeDeg * kRadPerDeg;
        incl[i] = el.inclinationDeg * kRadPerDeg;
        a[i] = el.semimajorAxisAu;
      }
      const double* e = arrays.eccentricity_.get() + chunk;
      double* pax = arrays.pax_.get() + chunk;
      double* pay = arrays.pay_.get() + chunk;
      double* paz = arrays.paz_.get() + chunk;
      double* qbx = arrays.qbx_.get() + chunk;
      double* qby = arrays.qby_.get() + chunk;
      double* qbz = arrays.qbz_.get() + chunk;
      for (std::size_t i = 0; i < count; ++i) {
        const sm::SinCos sw = sm::SineCosine(w[i]), sn = sm::SineCosine(node[i]),
                         si = sm::SineCosine(incl[i]);
        // The orbit's P and Q in the ecliptic, then turned about x to the ICRS.
        const double px = sn.cos * sw.cos - sn.sin * sw.sin * si.cos;
        const double py = sn.sin * sw.cos + sn.cos * sw.sin * si.cos;
        const double pz = sw.sin * si.sin;
        const double qx = -sn.cos * sw.sin - sn.sin * sw.cos * si.cos;
        const double qy = -sn.sin * sw.sin + sn.cos * sw.cos * si.cos;
        const double qz = sw.cos * si.sin;
        const double b = a[i] * sm::SquareRoot((1 - e[i]) * (1 + e[i]));
        pax[i] = a[i] * px;
        pay[i] = a[i] * (cosObliquity * py - sinObliquity * pz);
        paz[i] = a[i] * (sinObliquity * py + cosObliquity * pz);
        qbx[i] = b * qx;
        qby[i] = b * (cosObliquity * qy - sinObliquity * qz);
        qbz[i] = b * (sinObliquity * qy + cosObliquity * qz);
      }
    }
  });
  const double first = *std::min_element(earliest.begin(), earliest.end());
  const double last = *std::max_element(latest.begin(), latest.end());
  if (first <= last) {
    arrays.earliestEpoch_ = first;
    arrays.latestEpoch_ = last;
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
