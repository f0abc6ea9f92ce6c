#pragma once

#include <array>
#include <atomic>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "motion/sky_place.h"
#include "motion/sweep_elements.h"
#include "motion/sweep_kernel.h"
#include "motion/utc_time.h"
#include "motion/vector3.h"

// Every object of a catalogue placed on the sky for one time, by two-body
// motion from its record's epoch: what a list of the whole sky filters and
// sorts. The Earth, the Sun and the site's matrices are computed once for the
// time; each object then costs its own motion and a few vector products.
namespace mpcorb {

// The figures the sweep gives an object.
enum class SkyField : std::uint8_t {
  kMagnitudeV,
  kRa,
  kDec,
  kDelta,
  kSunDistance,
  kElongation,
  kPhaseAngle,
  kAltitude,
  kAzimuth,
  kMotion,
};
inline constexpr std::size_t kSkyFieldCount = 10;
using SkyFields = std::bitset<kSkyFieldCount>;
inline SkyFields AllSkyFields() { return SkyFields().set(); }

// What one time and site give every object; no frame, with the reason
// ("no position: the time lies outside 1900-2100"), for a time outside the
// years SkyPlaceAt serves: refused once for the whole sweep.
struct SweepFrameOrReason {
  std::optional<SweepFrame> frame;
  std::string reason;
};
SweepFrameOrReason SweepFrameAt(UtcInstant time, const std::optional<Site>& site);

// The Earth's heliocentric position at a TT Julian date (ICRS, au; eraEpv00).
Vector3 EarthHeliocentricIcrs(double ttJulianDate);

// The Sun's airless altitude from the frame's site, degrees: its geometric
// direction from the site turned to the horizon, without aberration (some 20",
// for telling night from twilight).
double SunAltitudeDeg(const SweepFrame& frame);

// One object's figures, in full precision. Degrees, au, V in magnitudes, the
// motion in arc seconds an hour; NaN where the record is refused, V NaN without
// H, altitude and azimuth NaN without a site. With a site every figure is
// seen from the site (light time from the site), as SkyPlaceAt gives them.
struct SweptPlace {
  double raDeg, decDeg, deltaAu, sunDistanceAu, elongationDeg, phaseAngleDeg, magnitudeV;
  double altitudeDeg, azimuthDeg, motionArcsecPerHour;
};
SweptPlace SweptPlaceOf(const SweepElements& elements, const SweepFrame& frame, std::size_t index,
                        SweepKernel kernel = BestSweepKernel());

// The figures of every object that a list filters and sorts by, as floats (some
// 0.1" in ra and dec, 1e-7 relative elsewhere: the full figures of a row shown
// come from SweptPlaceOf). Only the columns of `fields` are filled; a new time
// reuses them.
struct SkyColumns {
  SkyFields fields;
  std::array<std::vector<float>, kSkyFieldCount> values;

  const std::vector<float>& operator[](SkyField field) const {
    return values[static_cast<std::size_t>(field)];
  }
  std::size_t MemoryBytes() const noexcept;
};

// Places every object of `elements` for `frame` into `into` (the columns of
// `fields`), on `threads` threads (0: one a core), with `kernel`. Returns false,
// the columns unfinished, where `cancel` became true meanwhile; it is read
// between blocks of some thousand objects.
bool SweepSky(const SweepElements& elements, const SweepFrame& frame, SkyFields fields,
              SkyColumns& into, const std::atomic<bool>* cancel = nullptr,
              SweepKernel kernel = BestSweepKernel(), unsigned threads = 0);

}  // namespace mpcorb
