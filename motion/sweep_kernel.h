#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "motion/record_elements.h"

// One block of the sweep: every object of a block of the catalogue's arrays
// placed for one time, from the Earth's centre and, with a site, from the site.
// The kernel is built three times, for any x86-64, for x86-64-v3 (AVX2, FMA)
// and for x86-64-v4 (AVX-512), and the one this processor runs is chosen when
// the program runs.
namespace mpcorb {

// Objects a block: the kernel's loops run over this many at once.
inline constexpr std::size_t kSweepBlockSize = 256;

// What one time and one site give every object, computed once (SweepFrameAt).
// ICRS, au and au a day unless a name says otherwise.
struct SweepFrame {
  double ttJulianDate = 0;
  double daysFromCommonEpoch = 0;                    // the time less the arrays' common epoch (TT)
  // The observer, heliocentric: the Earth's centre, or the site where there is one.
  double earthHelio[3] = {}, earthVelocity[3] = {};
  double sunBaryVelocity[3] = {};
  bool hasSite = false;
  // The site: heliocentric position; and as eraApco13 gives them, the unit
  // vector from the Sun and its distance, the barycentric velocity in units of
  // c and sqrt(1 - v^2).
  double siteHelio[3] = {}, siteFromSunUnit[3] = {}, siteSunDistanceAu = 0;
  double siteVelocityC[3] = {}, siteLorentzInverse = 1;
  // GCRS direction to the site's -hour angle, declination frame: polar motion x
  // local Earth rotation x bias-precession-nutation.
  double toHourAngleFrame[3][3] = {};
  double diurnalAberration = 0, sinLatitude = 0, cosLatitude = 1;
};

// The catalogue's prepared arrays, one value an object (SweepElements).
struct SweepInput {
  // The orbit's P and Q unit vectors times a and b (ICRS, au).
  const double *pax, *pay, *paz, *qbx, *qby, *qbz;
  const double* meanMotionRadPerDay;
  const double* meanAnomalyRad;  // at the common epoch, in [-pi, pi)
  const double* eccentricity;
  const float* magnitudeH;  // NaN where the record has none
  const float* slopeG;
  const std::uint8_t* refusal;  // a PlaceRefusal: 0 where the record is placeable
};

// A block's figures. NaN for a refused record, V NaN without H, altitude and
// azimuth NaN without a site, and NaN where they were not asked for. With a
// site every figure is seen from the site, as SkyPlaceAt sees it.
struct SweepBlockOutput {
  double raDeg[kSweepBlockSize], decDeg[kSweepBlockSize], deltaAu[kSweepBlockSize];
  double sunDistanceAu[kSweepBlockSize], elongationDeg[kSweepBlockSize];
  double phaseAngleDeg[kSweepBlockSize], magnitudeV[kSweepBlockSize];
  double altitudeDeg[kSweepBlockSize], azimuthDeg[kSweepBlockSize];
  double motionArcsecPerHour[kSweepBlockSize];
};

// The figures a block computes beyond delta and r, which it always does: the
// others it leaves NaN. Each costs an object some arc tangents, logarithms or
// a few dozen products, and a list asks for few of them.
struct SweepFigures {
  bool raDec = true, elongation = true, phaseAngle = true, magnitude = true;
  bool altitude = true, azimuth = true;  // with a site
  bool motion = true;
};

// The place alone (ra, dec, delta and r): all that a near search reads.
inline constexpr SweepFigures kSweepPlaceAlone{.raDec = true,
                                               .elongation = false,
                                               .phaseAngle = false,
                                               .magnitude = false,
                                               .altitude = false,
                                               .azimuth = false,
                                               .motion = false};

// The objects [first, first + count) of `input`, count at most kSweepBlockSize,
// into the first count entries of `output`: every figure, or those `wanted`.
using SweepBlockFunction = void (*)(const SweepFrame& frame, const SweepInput& input,
                                    std::size_t first, std::size_t count, SweepBlockOutput& output);
using SweepFiguresFunction = void (*)(const SweepFrame& frame, const SweepInput& input,
                                      std::size_t first, std::size_t count, SweepFigures wanted,
                                      SweepBlockOutput& output);

// A block of records' elements as the records give them (degrees, days, TT
// Julian dates), read before they are prepared for the sweep.
struct RecordElementsBlock {
  double epochTtJulianDate[kSweepBlockSize], meanAnomalyDeg[kSweepBlockSize];
  double perihelionDeg[kSweepBlockSize], nodeDeg[kSweepBlockSize];
  double inclinationDeg[kSweepBlockSize], eccentricity[kSweepBlockSize];
  double meanMotionDegPerDay[kSweepBlockSize], semimajorAxisAu[kSweepBlockSize];
};

// What reading a block of records gives beside their elements, into the
// entries from the block's first on: each record's H and G (NaN where H is
// blank) and why it has no place; and the earliest and the latest epoch of
// those placed, widened to take them.
struct ReadBlockOutput {
  float* magnitudeH;
  float* slopeG;
  PlaceRefusal* refusal;
  double earliestEpoch, latestEpoch;
};

// The records lines[0...count), count at most kSweepBlockSize, read as
// ReadRecordElements reads them, into the first count entries of `block`
// (harmless elements for a record that has no place) and into `out` from
// entry `first`.
using ReadBlockFunction = void (*)(const std::string_view* lines, std::size_t count,
                                   EpochMemo& epochs, std::size_t first,
                                   RecordElementsBlock& block, ReadBlockOutput& out);

// The arrays of SweepInput that the elements prepare, to be written.
struct PreparedArrays {
  double *pax, *pay, *paz, *qbx, *qby, *qbz;
  double *meanMotionRadPerDay, *meanAnomalyRad, *eccentricity;
};

// The first count entries of `block` (count at most kSweepBlockSize) prepared
// into the entries [first, first + count) of `into`, the ecliptic turned to the
// ICRS by the obliquity whose cosine and sine are given; the mean anomalies
// moved to `commonEpochTtJulianDate`.
using PrepareBlockFunction = void (*)(const RecordElementsBlock& block, std::size_t count,
                                      double cosObliquity, double sinObliquity,
                                      double commonEpochTtJulianDate, std::size_t first,
                                      const PreparedArrays& into);

enum class SweepKernel { kBaseline, kX86_64V3, kX86_64V4 };

// Whether this processor runs `kernel`.
bool Supports(SweepKernel kernel) noexcept;
// The fastest kernel this processor runs, found once.
SweepKernel BestSweepKernel() noexcept;
SweepBlockFunction SweepBlockOf(SweepKernel kernel) noexcept;
SweepFiguresFunction SweepFiguresOf(SweepKernel kernel) noexcept;
PrepareBlockFunction PrepareBlockOf(SweepKernel kernel) noexcept;
ReadBlockFunction ReadBlockOf(SweepKernel kernel) noexcept;

// The kernel's functions as one build compiles them.
struct SweepKernelFunctions {
  SweepBlockFunction block;
  SweepFiguresFunction figures;
  PrepareBlockFunction prepare;
  ReadBlockFunction read;
};
const SweepKernelFunctions& SweepKernelBaseline() noexcept;
const SweepKernelFunctions& SweepKernelX86_64V3() noexcept;
const SweepKernelFunctions& SweepKernelX86_64V4() noexcept;

}  // namespace mpcorb
