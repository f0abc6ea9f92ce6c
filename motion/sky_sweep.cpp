/*
 * Places a catalogue's objects on the sky for one time by handing blocks of prepared elements to a
 * kernel. SweepFrameAt comes first: it works out the Earth, the Sun and, through AddSite, the site
 * once, and both SweptPlaceOf and SweepSky pass that frame unchanged to the kernel. SweepSky
 * shares the blocks out among worker threads through one atomic counter; each worker computes into
 * a buffer of its own and narrows the asked figures to the float columns. SweptPlaceOf runs one
 * object as a block of one and keeps full precision.
 */
#include "motion/sky_sweep.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "motion/site_astrometry.h"
#include "motion/worker_threads.h"

namespace mpcorb {
namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;
// Blocks a worker takes at once: small enough to share the work out evenly and
// to answer a cancel within a millisecond.
constexpr std::size_t kBlocksATake = 16;

// The product a b of two 3x3 matrices.
void Multiply(const double a[3][3], const double b[3][3], double out[3][3]) {
  // `out` is written while `a` and `b` are still being read, so it must be a different array from
  // both.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      out[row][column] =
          a[row][0] * b[0][column] + a[row][1] * b[1][column] + a[row][2] * b[2][column];
    }
  }
}

// The site's part of the frame, from ERFA's context for the site as SkyPlaceAt
// takes it. The place is then seen from the site, as SkyPlaceAt sees it: the
// observer moves from the Earth's centre by the site's own place and motion
// about it (GCRS), from ERFA's barycentric ones.
void AddSite(UtcInstant time, const Site& site, const double earthBary[2][3],
             SweepFrame& frame) {
  const eraASTROM astrom = SiteAstrometry(time, site);
  frame.hasSite = true;
  for (int axis = 0; axis < 3; ++axis) {
    // The difference is the site's offset from the Earth's centre. It is added to what the frame
    // already holds, so the Earth's own values must be there first, from the same eraEpv00 call as
    // earthBary.
    frame.earthHelio[axis] += astrom.eb[axis] - earthBary[0][axis];
    // astrom.v is in units of c; ERFA_DC, the speed of light in au a day, brings it to the units
    // of earthBary.
    frame.earthVelocity[axis] += astrom.v[axis] * ERFA_DC - earthBary[1][axis];
    frame.siteHelio[axis] = astrom.eh[axis] * astrom.em;
    frame.siteFromSunUnit[axis] = astrom.eh[axis];
    frame.siteVelocityC[axis] = astrom.v[axis];
  }
  frame.siteSunDistanceAu = astrom.em;
  frame.siteLorentzInverse = astrom.bm1;
  // CIRS to -hour angle and declination (eraAtioq): the local Earth rotation
  // angle about z, then polar motion.
  const double ce = std::cos(astrom.eral), se = std::sin(astrom.eral);
  // A direction on the local meridian, (ce, se, 0), turns to (1, 0, 0): hour angle 0.
  const double rotation[3][3] = {{ce, se, 0}, {-se, ce, 0}, {0, 0, 1}};
  const double sx = std::sin(astrom.xpl), cx = std::cos(astrom.xpl);
  const double sy = std::sin(astrom.ypl), cy = std::cos(astrom.ypl);
  const double polar[3][3] = {{cx, 0, sx}, {sx * sy, cy, -cx * sy}, {-sx * cy, sy, cx * cy}};
  double rotated[3][3];
  Multiply(rotation, astrom.bpn, rotated);
  // The rightmost matrix acts first: bias-precession-nutation, then the Earth's rotation, then
  // polar motion. Another order gives another frame.
  Multiply(polar, rotated, frame.toHourAngleFrame);
  frame.diurnalAberration = astrom.diurab;
  frame.sinLatitude = astrom.sphi;
  frame.cosLatitude = astrom.cphi;
}

// The values follow the member order of SweptPlace; all are doubles, so a swapped pair would still
// compile.
SweptPlace PlaceIn(const SweepBlockOutput& block, std::size_t i) {
  return {block.raDeg[i],         block.decDeg[i],
          block.deltaAu[i],       block.sunDistanceAu[i],
          block.elongationDeg[i], block.phaseAngleDeg[i],
          block.magnitudeV[i],    block.altitudeDeg[i],
          block.azimuthDeg[i],    block.motionArcsecPerHour[i]};
}

const double* BlockColumn(const SweepBlockOutput& block, SkyField field) {
  switch (field) {
    case SkyField::kMagnitudeV:
      return block.magnitudeV;
    case SkyField::kRa:
      return block.raDeg;
    case SkyField::kDec:
      return block.decDeg;
    case SkyField::kDelta:
      return block.deltaAu;
    case SkyField::kSunDistance:
      return block.sunDistanceAu;
    case SkyField::kElongation:
      return block.elongationDeg;
    case SkyField::kPhaseAngle:
      return block.phaseAngleDeg;
    case SkyField::kAltitude:
      return block.altitudeDeg;
    case SkyField::kAzimuth:
      return block.azimuthDeg;
    case SkyField::kMotion:
      // Motion is returned after the switch, so every path returns a column; a new enumerator
      // without a case of its own would read the motion too.
      break;
  }
  return block.motionArcsecPerHour;
}

}  // namespace

SweepFrameOrReason SweepFrameAt(UtcInstant time, const std::optional<Site>& site) {
  if (!InPlaceYears(time)) return {std::nullopt, std::string(kOutsidePlaceYears)};
  SweepFrame frame;
  frame.ttJulianDate = TtJulianDate(time);
  frame.daysFromCommonEpoch = frame.ttJulianDate - kSweepCommonEpochTtJulianDate;
  double earthHelio[2][3], earthBary[2][3];
  // Its time is TDB, which TT serves to 1.7 ms.
  eraEpv00(frame.ttJulianDate, 0.0, earthHelio, earthBary);
  for (int axis = 0; axis < 3; ++axis) {
    frame.earthHelio[axis] = earthHelio[0][axis];
    frame.earthVelocity[axis] = earthHelio[1][axis];
    // The Earth's barycentric velocity less its heliocentric one leaves the Sun's own about the
    // barycentre.
    frame.sunBaryVelocity[axis] = earthBary[1][axis] - earthHelio[1][axis];
  }
  if (site) AddSite(time, *site, earthBary, frame);
  return {frame, {}};
}

Vector3 EarthHeliocentricIcrs(double ttJulianDate) {
  double helio[2][3], bary[2][3];
  // The date goes in as one double, which near J2000 resolves about 40 microseconds. ERFA fills
  // both arrays, and only the heliocentric position is kept.
  eraEpv00(ttJulianDate, 0.0, helio, bary);
  return {helio[0][0], helio[0][1], helio[0][2]};
}

// Needs a frame with a site: without one the Sun's direction is a zero vector and the result is 0,
// which tells nothing.
double SunAltitudeDeg(const SweepFrame& frame) {
  const double* toSun = frame.siteFromSunUnit;  // negated below
  const auto& h = frame.toHourAngleFrame;
  double hd[3];
  for (int row = 0; row < 3; ++row)
    hd[row] = -(h[row][0] * toSun[0] + h[row][1] * toSun[1] + h[row][2] * toSun[2]);
  // A turn by the latitude about the east-west axis. With the Sun on the meridian and the equator,
  // hd is (1, 0, 0); at latitude 48 zaet is cos 48 and xaet sin 48, an altitude of 42 degrees.
  const double xaet = frame.sinLatitude * hd[0] - frame.cosLatitude * hd[2];
  const double zaet = frame.cosLatitude * hd[0] + frame.sinLatitude * hd[2];
  return std::atan2(zaet, std::hypot(xaet, hd[1])) / kRadPerDeg;
}

SweptPlace SweptPlaceOf(const SweepElements& elements, const SweepFrame& frame, std::size_t index,
                        SweepKernel kernel) {
  // A whole block's output, 20 KB, is taken from the heap although only entry 0 is filled. `index`
  // is not checked against the size.
  const auto block = std::make_unique<SweepBlockOutput>();
  SweepBlockOf(kernel)(frame, elements.Input(), index, 1, *block);
  return PlaceIn(*block, 0);
}

std::size_t SkyColumns::MemoryBytes() const noexcept {
  std::size_t bytes = 0;
  // Capacity, not size: a column resized for a smaller catalogue keeps its old memory.
  for (const auto& column : values) bytes += column.capacity() * sizeof(float);
  return bytes;
}

bool SweepSky(const SweepElements& elements, const SweepFrame& frame, SkyFields fields,
              SkyColumns& into, const std::atomic<bool>* cancel, SweepKernel kernel,
              unsigned threads) {
  const std::size_t size = elements.size();
  into.fields = fields;
  for (std::size_t field = 0; field < kSkyFieldCount; ++field) {
    auto& column = into.values[field];
    // All columns get their size before the workers start, as these write through data() and a
    // later reallocation would move the memory under them.
    if (fields[field]) {
      column.resize(size);
    } else {
      // clear() alone would keep the memory of a column no longer asked for.
      column.clear();
      column.shrink_to_fit();
    }
  }
  const SweepInput input = elements.Input();
  const SweepFiguresFunction sweepBlock = SweepFiguresOf(kernel);
  const auto asked = [&](SkyField field) { return fields[static_cast<std::size_t>(field)]; };
  SweepFigures wanted;
  // One flag serves both, so asking for either computes both; only the asked one is copied out.
  // Delta and sun distance have no flag, as the kernel always gives them.
  wanted.raDec = asked(SkyField::kRa) || asked(SkyField::kDec);
  wanted.elongation = asked(SkyField::kElongation);
  wanted.phaseAngle = asked(SkyField::kPhaseAngle);
  wanted.magnitude = asked(SkyField::kMagnitudeV);
  wanted.altitude = asked(SkyField::kAltitude);
  wanted.azimuth = asked(SkyField::kAzimuth);
  wanted.motion = asked(SkyField::kMotion);
  // Rounded up: 1000 objects make 4 blocks, the last of 232. The worker limit below is rounded up
  // likewise, to one worker a take.
  const std::size_t blocks = (size + kSweepBlockSize - 1) / kSweepBlockSize;
  const unsigned workers = WorkerCount(threads, (blocks + kBlocksATake - 1) / kBlocksATake);
  std::atomic<std::size_t> nextBlock{0};
  std::atomic<bool> cancelled{false};
  RunOnWorkers(workers, [&](unsigned) {
    const auto output = std::make_unique<SweepBlockOutput>();
    for (;;) {
      // Looked at before each take of 16 blocks, 4096 objects. A cancel seen when no block is left
      // still makes the sweep return false.
      if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
        cancelled = true;
        return;
      }
      // Each take goes to one worker alone, so the workers write separate ranges of the columns
      // and need no lock.
      const std::size_t firstBlock = nextBlock.fetch_add(kBlocksATake);
      if (firstBlock >= blocks) return;
      const std::size_t lastBlock = std::min(blocks, firstBlock + kBlocksATake);
      for (std::size_t block = firstBlock; block < lastBlock; ++block) {
        const std::size_t first = block * kSweepBlockSize;
        const std::size_t count = std::min(kSweepBlockSize, size - first);
        sweepBlock(frame, input, first, count, wanted, *output);
        for (std::size_t field = 0; field < kSkyFieldCount; ++field) {
          if (!fields[field]) continue;
          const double* from = BlockColumn(*output, static_cast<SkyField>(field));
          float* to = into.values[field].data() + first;
          // Near 360 degrees floats lie 0.11" apart, so 359.99999 is stored as 360. NaN stays NaN.
          for (std::size_t i = 0; i < count; ++i) to[i] = static_cast<float>(from[i]);
        }
      }
    }
  });
  return !cancelled;
}

}  // namespace mpcorb
