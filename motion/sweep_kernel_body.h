#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "motion/orbital_elements.h"
#include "motion/record_elements_body.h"
#include "motion/sweep_kernel.h"
#include "motion/sweep_math.h"

// The body of the sweep's kernel, included by each of its builds
// (sweep_kernel_*.cpp), which compile it for their processors: internal
// linkage, so that no build's inline functions replace another's at link time.
// Short loops over the block, each of which the compiler vectorises; the only
// scalar work is the rare object whose Kepler's equation has not settled.
namespace mpcorb {
namespace {

namespace sm = sweep_math;

constexpr double kRadPerDeg = sm::kPi / 180.0;
constexpr double kDegPerRad = 180.0 / sm::kPi;
constexpr double kArcsecPerRad = kDegPerRad * 3600.0;
constexpr double kLightDaysPerAu = 1.0 / 173.1446326742403;  // 1 / ERFA_DC
constexpr double kSchwarzschildRadiusAu = 1.97412574336e-8;  // ERFA_SRS
// Below this step the next one of Danby's quartic iteration lies below 1e-18.
constexpr double kKeplerSettledStep = 3e-5;
constexpr int kKeplerPasses = 6;
// Floats in the widest vector any build uses, unrolled twice.
constexpr std::size_t kWholeVector = 32;
static_assert(kSweepBlockSize % kWholeVector == 0);
// Light time: the start is off by some v/c of it, each fixed-point step takes
// another factor v/c (below 2.5e-4) off, so that two leave (v/c)^3 of it:
// below 1e-10" for an object passing the Earth at 0.002 au.
constexpr int kLightTimeSteps = 2;

// The state of a block's objects at one time: heliocentric ICRS position,
// velocity and acceleration (-k^2 r / |r|^3).
struct State {
  double x[kSweepBlockSize], y[kSweepBlockSize], z[kSweepBlockSize];
  double vx[kSweepBlockSize], vy[kSweepBlockSize], vz[kSweepBlockSize];
  double ax[kSweepBlockSize], ay[kSweepBlockSize], az[kSweepBlockSize];
  double pull[kSweepBlockSize];  // -k^2 / r^3
};

// The retarded place of the objects as seen from `observer` (heliocentric):
// the light time tau iterated from the state at t - tauOfState, moved to t -
// tau by r - d v + d^2 a / 2 for d = tau - tauOfState, which is of the order of
// v/c of tau; the Sun's barycentric motion over tau taken as straight
// (`sunVelocity` zero where it is left out).
struct Retarded {
  double x[kSweepBlockSize], y[kSweepBlockSize], z[kSweepBlockSize];     // heliocentric object
  double gx[kSweepBlockSize], gy[kSweepBlockSize], gz[kSweepBlockSize];  // observer to object
  double shift[kSweepBlockSize];  // d: tau less the state's own
};

void Retard(const State& __restrict s, const double* __restrict tauOfState, std::size_t count,
            const double observerIn[3], const double sunVelocityIn[3], Retarded& __restrict out) {
  const double observer[3] = {observerIn[0], observerIn[1], observerIn[2]};
  const double sunVelocity[3] = {sunVelocityIn[0], sunVelocityIn[1], sunVelocityIn[2]};
  for (std::size_t i = 0; i < count; ++i) {
    double tau = tauOfState[i], d = 0, rx = 0, ry = 0, rz = 0, gx = 0, gy = 0, gz = 0;
    for (int step = 0; step <= kLightTimeSteps; ++step) {
      d = tau - tauOfState[i];
      const double half = 0.5 * d * d;
      rx = s.x[i] - d * s.vx[i] + half * s.ax[i];
      ry = s.y[i] - d * s.vy[i] + half * s.ay[i];
      rz = s.z[i] - d * s.vz[i] + half * s.az[i];
      gx = rx - tau * sunVelocity[0] - observer[0];
      gy = ry - tau * sunVelocity[1] - observer[1];
      gz = rz - tau * sunVelocity[2] - observer[2];
      if (step < kLightTimeSteps)
        tau = sm::SquareRoot(gx * gx + gy * gy + gz * gz) * kLightDaysPerAu;
    }
    out.x[i] = rx;
    out.y[i] = ry;
    out.z[i] = rz;
    out.gx[i] = gx;
    out.gy[i] = gy;
    out.gz[i] = gz;
    out.shift[i] = d;
  }
}

// Kepler's equation E - e sin E = M for the block from the starts in E: Danby's
// quartic step (Danby 1988, "Fundamentals of Celestial Mechanics", 6.6) until
// every object's step is below kKeplerSettledStep; an object that has not
// settled by then is solved alone. The sine and cosine of each E found come
// from those of the last pass by the angle sum, as the last step is so small
// that sin d = d - d^3/6 and cos d = 1 - d^2/2 hold to far below a unit in the
// last place: the state needs no sine and cosine of its own.
void SolveKeplerForBlock(std::size_t count, const double* __restrict e, const double* __restrict M,
                         double* __restrict E, double* __restrict sinE, double* __restrict cosE) {
  double step[kSweepBlockSize];
  double unsettled = 1;
  for (int pass = 0; pass < kKeplerPasses && unsettled > 0; ++pass) {
    unsettled = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const sm::SinCos sc = sm::SineCosine(E[i]);
      const double f = E[i] - e[i] * sc.sin - M[i];
      const double f1 = 1 - e[i] * sc.cos, f2 = e[i] * sc.sin, f3 = e[i] * sc.cos;
      // Newton's step -f / f1 goes into Halley's, -f / (f1 + f2 d1 / 2), as
      // one quotient.
      const double d2 = -f * f1 / (f1 * f1 - 0.5 * f * f2);
      const double d3 = -f / (f1 + 0.5 * d2 * f2 + d2 * d2 * f3 * (1.0 / 6));
      E[i] += d3;
      step[i] = d3;
      const double halfSquare = 0.5 * d3 * d3;
      const double sinStep = d3 - d3 * halfSquare * (1.0 / 3), cosStep = 1 - halfSquare;
      sinE[i] = sc.sin * cosStep + sc.cos * sinStep;
      cosE[i] = sc.cos * cosStep - sc.sin * sinStep;
      unsettled += sm::Abs(d3) >= kKeplerSettledStep ? 1.0 : 0.0;
    }
  }
  if (unsettled > 0) {
    for (std::size_t i = 0; i < count; ++i) {
      if (sm::Abs(step[i]) < kKeplerSettledStep) continue;
      E[i] = SolveKepler(M[i], e[i]);
      const sm::SinCos sc = sm::SineCosine(E[i]);
      sinE[i] = sc.sin;
      cosE[i] = sc.cos;
    }
  }
}

// The state on each orbit at the eccentric anomalies whose sines and cosines
// are given.
void StateOnOrbits(const SweepInput& input, std::size_t first, std::size_t count,
                   const double* __restrict sinE, const double* __restrict cosE,
                   State& __restrict state) {
  const SweepInput in = input;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t k = first + i;
    const double e = in.eccentricity[k];
    const double along = cosE[i] - e, across = sinE[i];
    state.x[i] = in.pax[k] * along + in.qbx[k] * across;
    state.y[i] = in.pay[k] * along + in.qby[k] * across;
    state.z[i] = in.paz[k] * along + in.qbz[k] * across;
    const double rate = in.meanMotionRadPerDay[k] / (1 - e * cosE[i]);
    state.vx[i] = rate * (in.qbx[k] * cosE[i] - in.pax[k] * sinE[i]);
    state.vy[i] = rate * (in.qby[k] * cosE[i] - in.pay[k] * sinE[i]);
    state.vz[i] = rate * (in.qbz[k] * cosE[i] - in.paz[k] * sinE[i]);
    const double r2 = state.x[i] * state.x[i] + state.y[i] * state.y[i] + state.z[i] * state.z[i];
    const double pull = -kSunGmAu3PerDay2 / (r2 * sm::SquareRoot(r2));
    state.ax[i] = pull * state.x[i];
    state.ay[i] = pull * state.y[i];
    state.az[i] = pull * state.z[i];
    state.pull[i] = pull;
  }
}

inline double AngleBetween(double ax, double ay, double az, double bx, double by, double bz) {
  const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
  return sm::ArcTangent2(sm::SquareRoot(cx * cx + cy * cy + cz * cz), ax * bx + ay * by + az * bz);
}

inline double RightAscension(double x, double y) {
  const double ra = sm::ArcTangent2(y, x);
  return ra < 0 ? ra + 2 * sm::kPi : ra;
}

// The orbit's P and Q in the ecliptic from its angles, turned about x to the
// ICRS, times a and b; the mean anomaly moved to the common epoch by the
// orbit's own mean motion, in [-pi, pi).
void PrepareBlockBody(const RecordElementsBlock& __restrict block, std::size_t count,
                      double cosObliquity, double sinObliquity, double commonEpochTtJulianDate,
                      std::size_t first, const PreparedArrays& into) {
  double* __restrict pax = into.pax + first;
  double* __restrict pay = into.pay + first;
  double* __restrict paz = into.paz + first;
  double* __restrict qbx = into.qbx + first;
  double* __restrict qby = into.qby + first;
  double* __restrict qbz = into.qbz + first;
  double* __restrict meanMotion = into.meanMotionRadPerDay + first;
  double* __restrict meanAnomaly = into.meanAnomalyRad + first;
  double* __restrict eccentricity = into.eccentricity + first;
  // The arrays never overlap, which GCC cannot tell of pointers that are no
  // parameters of their own.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC ivdep
#endif
  for (std::size_t i = 0; i < count; ++i) {
    const sm::SinCos sw = sm::SineCosine(block.perihelionDeg[i] * kRadPerDeg);
    const sm::SinCos sn = sm::SineCosine(block.nodeDeg[i] * kRadPerDeg);
    const sm::SinCos si = sm::SineCosine(block.inclinationDeg[i] * kRadPerDeg);
    const double px = sn.cos * sw.cos - sn.sin * sw.sin * si.cos;
    const double py = sn.sin * sw.cos + sn.cos * sw.sin * si.cos;
    const double pz = sw.sin * si.sin;
    const double qx = -sn.cos * sw.sin - sn.sin * sw.cos * si.cos;
    const double qy = -sn.sin * sw.sin + sn.cos * sw.cos * si.cos;
    const double qz = sw.cos * si.sin;
    const double a = block.semimajorAxisAu[i], e = block.eccentricity[i];
    const double b = a * sm::SquareRoot((1 - e) * (1 + e));
    pax[i] = a * px;
    pay[i] = a * (cosObliquity * py - sinObliquity * pz);
    paz[i] = a * (sinObliquity * py + cosObliquity * pz);
    qbx[i] = b * qx;
    qby[i] = b * (cosObliquity * qy - sinObliquity * qz);
    qbz[i] = b * (sinObliquity * qy + cosObliquity * qz);
    const double n = block.meanMotionDegPerDay[i] * kRadPerDeg;
    const double mean = block.meanAnomalyDeg[i] * kRadPerDeg +
                        n * (commonEpochTtJulianDate - block.epochTtJulianDate[i]);
    // Rounded half up, as floor(x + 1/2) would be, so that pi itself goes to -pi.
    const double turns = mean * (0.5 / sm::kPi);
    double whole = sm::RoundToInteger(turns);
    whole = whole - turns == 0.5 ? whole + 1 : whole;
    meanAnomaly[i] = mean - 2 * sm::kPi * whole;
    meanMotion[i] = n;
    eccentricity[i] = e;
  }
}

void ReadBlockBody(const std::string_view* lines, std::size_t count, EpochMemo& epochs,
                   std::size_t first, RecordElementsBlock& block, ReadBlockOutput& out) {
  for (std::size_t i = 0; i < count; ++i) {
    RecordElements read = ReadRecordElementsBody(lines[i], epochs);
    out.refusal[first + i] = read.refusal;
    if (read.refusal != PlaceRefusal::kNone) {
      // Harmless figures that the kernel computes and then replaces by NaN.
      read.elements = OrbitalElements{};
      read.elements.semimajorAxisAu = 1;
      read.absoluteMagnitudeH.reset();
    } else {
      out.earliestEpoch = std::min(out.earliestEpoch, read.elements.epochTtJulianDate);
      out.latestEpoch = std::max(out.latestEpoch, read.elements.epochTtJulianDate);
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
    out.magnitudeH[first + i] = read.absoluteMagnitudeH
                                    ? static_cast<float>(*read.absoluteMagnitudeH)
                                    : std::numeric_limits<float>::quiet_NaN();
    out.slopeG[first + i] = static_cast<float>(read.slopeG);
  }
}

void SweepBlockBody(const SweepFrame& frameIn, const SweepInput& input, std::size_t first,
                    std::size_t count, SweepFigures wanted, SweepBlockOutput& __restrict out) {
  // Copies, which no store to `out` can change: their values stay in
  // registers across the loops.
  const SweepFrame frame = frameIn;
  const SweepInput in = input;
  const double* __restrict e = in.eccentricity + first;
  const double* __restrict n = in.meanMotionRadPerDay + first;
  const double* __restrict m0 = in.meanAnomalyRad + first;

  // The only costly part of an object is its Kepler's equation, solved twice:
  // at t, from Danby's start M + 0.85 e sign M, and at t - tau1, tau1 the light
  // time of its geometric distance at t, from E(t) moved back by the rate of E.
  // The true light time then differs from tau1 by some v/c of it, which the
  // state at t - tau1 bridges by its Taylor series; from t itself the series
  // would leave some 1e-4" near the perihelion of an NEA.
  // Only the first `count` entries of the block's arrays are written and read,
  // which GCC cannot tell.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  double M[kSweepBlockSize], E[kSweepBlockSize], tau1[kSweepBlockSize];
  double sinE[kSweepBlockSize], cosE[kSweepBlockSize];
  for (std::size_t i = 0; i < count; ++i) {
    const double mean = m0[i] + n[i] * frame.daysFromCommonEpoch;
    M[i] = mean - 2 * sm::kPi * sm::RoundToInteger(mean * (0.5 / sm::kPi));
    E[i] = M[i] + (M[i] < 0 ? -0.85 : 0.85) * e[i];
  }
  SolveKeplerForBlock(count, e, M, E, sinE, cosE);
  State state;
  StateOnOrbits(in, first, count, sinE, cosE, state);
  for (std::size_t i = 0; i < count; ++i) {
    const double dx = state.x[i] - frame.earthHelio[0], dy = state.y[i] - frame.earthHelio[1],
                 dz = state.z[i] - frame.earthHelio[2];
    tau1[i] = sm::SquareRoot(dx * dx + dy * dy + dz * dz) * kLightDaysPerAu;
    M[i] -= n[i] * tau1[i];
    E[i] -= n[i] * tau1[i] / (1 - e[i] * cosE[i]);
  }
  SolveKeplerForBlock(count, e, M, E, sinE, cosE);
  StateOnOrbits(in, first, count, sinE, cosE, state);

  // From the observer (the site where there is one, else the Earth's centre):
  // the astrometric place, then each figure asked for in a loop of its own.
  Retarded seen;
  Retard(state, tau1, count, frame.earthHelio, frame.sunBaryVelocity, seen);
  for (std::size_t i = 0; i < count; ++i) {
    const double gx = seen.gx[i], gy = seen.gy[i], gz = seen.gz[i];
    const double rx = seen.x[i], ry = seen.y[i], rz = seen.z[i];
    out.deltaAu[i] = sm::SquareRoot(gx * gx + gy * gy + gz * gz);
    out.sunDistanceAu[i] = sm::SquareRoot(rx * rx + ry * ry + rz * rz);
  }
  if (wanted.raDec) {
    for (std::size_t i = 0; i < count; ++i) {
      const double gx = seen.gx[i], gy = seen.gy[i], gz = seen.gz[i];
      out.raDeg[i] = RightAscension(gx, gy) * kDegPerRad;
      out.decDeg[i] = sm::ArcTangent2(gz, sm::SquareRoot(gx * gx + gy * gy)) * kDegPerRad;
    }
  }
  if (wanted.elongation) {
    for (std::size_t i = 0; i < count; ++i) {
      out.elongationDeg[i] = AngleBetween(seen.gx[i], seen.gy[i], seen.gz[i], -frame.earthHelio[0],
                                          -frame.earthHelio[1], -frame.earthHelio[2]) *
                             kDegPerRad;
    }
  }
  if (wanted.phaseAngle || wanted.magnitude) {
    // V's figures in single precision: the ratio tan(alpha / 2) = sin alpha /
    // (1 + cos alpha) and r delta, then V itself over whole vectors (beyond
    // `count`, harmless figures), so that an object's V never comes from the
    // scalar rest of the loop, which GCC contracts otherwise than the vectors.
    alignas(64) float halfTan[kSweepBlockSize], rDelta[kSweepBlockSize];
    alignas(64) float magnitudeH[kSweepBlockSize], slopeG[kSweepBlockSize];
    alignas(64) float magnitudeV[kSweepBlockSize];
    for (std::size_t i = 0; i < count; ++i) {
      const double gx = seen.gx[i], gy = seen.gy[i], gz = seen.gz[i];
      const double rx = seen.x[i], ry = seen.y[i], rz = seen.z[i];
      // The phase angle, from its sine and cosine times r delta.
      const double cx = ry * gz - rz * gy, cy = rz * gx - rx * gz, cz = rx * gy - ry * gx;
      const double sinTimes = sm::SquareRoot(cx * cx + cy * cy + cz * cz);
      const double cosTimes = rx * gx + ry * gy + rz * gz;
      if (wanted.phaseAngle)
        out.phaseAngleDeg[i] = sm::ArcTangent2(sinTimes, cosTimes) * kDegPerRad;
      const double product = out.sunDistanceAu[i] * out.deltaAu[i];
      halfTan[i] = static_cast<float>(sm::Max(sinTimes / (product + cosTimes), 1e-30));
      rDelta[i] = static_cast<float>(product);
      magnitudeH[i] = in.magnitudeH[first + i];
      slopeG[i] = in.slopeG[first + i];
    }
    if (wanted.magnitude) {
      const std::size_t whole = (count + kWholeVector - 1) / kWholeVector * kWholeVector;
      for (std::size_t i = count; i < whole; ++i) {
        halfTan[i] = rDelta[i] = 1;
        magnitudeH[i] = slopeG[i] = 0;
      }
      // IAU H,G: V = H + 5 log10(r delta) - 2.5 log10((1-G) Phi1 + G Phi2),
      // Phi_i = exp(-A_i tan(alpha/2)^B_i); some 1e-6 mag in single precision.
      for (std::size_t i = 0; i < whole; ++i) {
        const float logHalfTan = sm::Logarithm(halfTan[i]);
        const float phi1 = sm::Exponential(-3.33f * sm::Exponential(0.63f * logHalfTan));
        const float phi2 = sm::Exponential(-1.87f * sm::Exponential(1.22f * logHalfTan));
        const float g = slopeG[i];
        constexpr float kLog10OfE = 0.434294481903251827651128918916605f;
        const float phaseLoss = sm::Logarithm((1 - g) * phi1 + g * phi2);
        magnitudeV[i] =
            magnitudeH[i] + kLog10OfE * (5 * sm::Logarithm(rDelta[i]) - 2.5f * phaseLoss);
      }
      for (std::size_t i = 0; i < count; ++i) out.magnitudeV[i] = magnitudeV[i];
    }
  }
  if (wanted.motion) {
    for (std::size_t i = 0; i < count; ++i) {
      const double gx = seen.gx[i], gy = seen.gy[i], gz = seen.gz[i];
      const double rho2 = gx * gx + gy * gy;
      const double rho = sm::SquareRoot(rho2);
      const double delta = out.deltaAu[i];
      // The relative velocity at t - tau across the line of sight, east and
      // north. The velocity at t - tau by its series to the jerk -k^2 (v - 3
      // (r.v / r^2) r) / r^3, which matters near a perihelion close to the Sun.
      const double d = seen.shift[i];
      const double sx = state.x[i], sy = state.y[i], sz = state.z[i];
      const double radialRate =
          (sx * state.vx[i] + sy * state.vy[i] + sz * state.vz[i]) / (sx * sx + sy * sy + sz * sz);
      const double pull = state.pull[i];
      const double jx = pull * state.vx[i] - 3 * radialRate * state.ax[i];
      const double jy = pull * state.vy[i] - 3 * radialRate * state.ay[i];
      const double jz = pull * state.vz[i] - 3 * radialRate * state.az[i];
      const double halfD2 = 0.5 * d * d;
      const double ux = state.vx[i] - d * state.ax[i] + halfD2 * jx - frame.earthVelocity[0];
      const double uy = state.vy[i] - d * state.ay[i] + halfD2 * jy - frame.earthVelocity[1];
      const double uz = state.vz[i] - d * state.az[i] + halfD2 * jz - frame.earthVelocity[2];
      const double east = (gx * uy - gy * ux) / rho;
      const double north = (rho2 * uz - gz * (gx * ux + gy * uy)) / (rho * delta);
      out.motionArcsecPerHour[i] =
          sm::SquareRoot(east * east + north * north) / delta * (kArcsecPerRad / 24);
    }
  }

  const bool site = frame.hasSite, horizon = site && (wanted.altitude || wanted.azimuth);
  if (horizon) {
    double south[kSweepBlockSize], east[kSweepBlockSize];  // the horizon's x and y
    // The apparent place from the site as eraLd, eraAb and eraAtioq (no
    // refraction) give it, from the heliocentric difference: the light time
    // without the Sun's motion differs from the one above by some 1e-7 of it,
    // so that one fixed-point step from there leaves nothing of it.
    const double* eh = frame.siteFromSunUnit;
    const double* v = frame.siteVelocityC;
    const double* siteHelio = frame.siteHelio;
    const double bm1 = frame.siteLorentzInverse;
    const double deflection = kSchwarzschildRadiusAu / frame.siteSunDistanceAu;
    const double aberrationScale = 1 / (1 + bm1);
    const auto& h = frame.toHourAngleFrame;
    for (std::size_t i = 0; i < count; ++i) {
      const double tauMoved = tau1[i] + seen.shift[i];
      const double x0 = seen.gx[i] + tauMoved * frame.sunBaryVelocity[0];
      const double y0 = seen.gy[i] + tauMoved * frame.sunBaryVelocity[1];
      const double z0 = seen.gz[i] + tauMoved * frame.sunBaryVelocity[2];
      const double d = sm::SquareRoot(x0 * x0 + y0 * y0 + z0 * z0) * kLightDaysPerAu - tau1[i];
      const double half = 0.5 * d * d;
      const double rx = state.x[i] - d * state.vx[i] + half * state.ax[i];
      const double ry = state.y[i] - d * state.vy[i] + half * state.ay[i];
      const double rz = state.z[i] - d * state.vz[i] + half * state.az[i];
      const double gx = rx - siteHelio[0], gy = ry - siteHelio[1], gz = rz - siteHelio[2];
      const double gInverse = 1 / sm::SquareRoot(gx * gx + gy * gy + gz * gz);
      const double rInverse = 1 / sm::SquareRoot(rx * rx + ry * ry + rz * rz);
      const double px = gx * gInverse, py = gy * gInverse, pz = gz * gInverse;
      const double qx = rx * rInverse, qy = ry * rInverse, qz = rz * rInverse;
      // Light deflection by the Sun (eraLd, bm = 1, dlim 1e-6).
      const double qdqpe = qx * (qx + eh[0]) + qy * (qy + eh[1]) + qz * (qz + eh[2]);
      const double w = deflection / sm::Max(qdqpe, 1e-6);
      const double eqx = eh[1] * qz - eh[2] * qy, eqy = eh[2] * qx - eh[0] * qz,
                   eqz = eh[0] * qy - eh[1] * qx;
      const double dx = px + w * (py * eqz - pz * eqy);
      const double dy = py + w * (pz * eqx - px * eqz);
      const double dz = pz + w * (px * eqy - py * eqx);
      // Aberration (eraAb).
      const double pdv = dx * v[0] + dy * v[1] + dz * v[2];
      const double w1 = 1 + pdv * aberrationScale;
      const double w2 = deflection;
      const double ax = dx * bm1 + w1 * v[0] + w2 * (v[0] - pdv * dx);
      const double ay = dy * bm1 + w1 * v[1] + w2 * (v[1] - pdv * dy);
      const double az = dz * bm1 + w1 * v[2] + w2 * (v[2] - pdv * dz);
      const double aInverse = 1 / sm::SquareRoot(ax * ax + ay * ay + az * az);
      // To -hour angle and declination, the diurnal aberration, the horizon.
      const double xhd = (h[0][0] * ax + h[0][1] * ay + h[0][2] * az) * aInverse;
      const double yhd = (h[1][0] * ax + h[1][1] * ay + h[1][2] * az) * aInverse;
      const double zhd = (h[2][0] * ax + h[2][1] * ay + h[2][2] * az) * aInverse;
      const double f = 1 - frame.diurnalAberration * yhd;
      const double xhdt = f * xhd, yhdt = f * (yhd + frame.diurnalAberration), zhdt = f * zhd;
      const double xaet = frame.sinLatitude * xhdt - frame.cosLatitude * zhdt;
      const double zaet = frame.cosLatitude * xhdt + frame.sinLatitude * zhdt;
      out.altitudeDeg[i] =
          sm::ArcTangent2(zaet, sm::SquareRoot(xaet * xaet + yhdt * yhdt)) * kDegPerRad;
      // Kept for the azimuth, where it is asked for.
      south[i] = xaet;
      east[i] = yhdt;
    }
    if (wanted.azimuth) {
      for (std::size_t i = 0; i < count; ++i) {
        const double azimuth = sm::ArcTangent2(east[i], -south[i]);
        out.azimuthDeg[i] = (azimuth < 0 ? azimuth + 2 * sm::kPi : azimuth) * kDegPerRad;
      }
    }
  }

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

  // A refused record has no figures; a record without H no V; a figure not
  // asked for is none either.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto keep = [&](double* figure, bool computed) {
    if (!computed) {
      std::fill(figure, figure + count, nan);
      return;
    }
    for (std::size_t i = 0; i < count; ++i)
      figure[i] = in.refusal[first + i] == 0 ? figure[i] : nan;
  };
  keep(out.raDeg, wanted.raDec);
  keep(out.decDeg, wanted.raDec);
  keep(out.deltaAu, true);
  keep(out.sunDistanceAu, true);
  keep(out.elongationDeg, wanted.elongation);
  keep(out.phaseAngleDeg, wanted.phaseAngle);
  keep(out.magnitudeV, wanted.magnitude);
  keep(out.altitudeDeg, site && wanted.altitude);
  keep(out.azimuthDeg, site && wanted.azimuth);
  keep(out.motionArcsecPerHour, wanted.motion);
}

// Every figure of a block.
void SweepEveryFigure(const SweepFrame& frame, const SweepInput& input, std::size_t first,
                      std::size_t count, SweepBlockOutput& out) {
  SweepBlockBody(frame, input, first, count, SweepFigures{}, out);
}

// This build's functions, which its file hands out.
constexpr SweepKernelFunctions kThisBuild{&SweepEveryFigure, &SweepBlockBody, &PrepareBlockBody,
                                          &ReadBlockBody};

}  // namespace
}  // namespace mpcorb
