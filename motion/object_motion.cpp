#include "motion/object_motion.h"

#include <algorithm>
#include <array>
#include <boost/numeric/odeint.hpp>
#include <cmath>
#include <limits>
#include <string>

#include "motion/body_series.h"
#include "motion/planets.h"

namespace mpcorb {
namespace {

namespace odeint = boost::numeric::odeint;

// Position (au) then velocity (au a day), heliocentric ecliptic J2000.
using OdeState = std::array<double, 6>;

// Tolerances of the step control, au and au a day. Measured against an
// independent integration of the same force model (tests/motion, whose own
// spread between two of its tolerances is 0.4 km and 0.7"): Apophis' 2029
// flyby within 0.07 km and its place seven weeks later within 0.11", Duende
// seven years back through its 2013 flyby within 0.02", Phaethon ten years on
// within 0.001". At 1e-12 and 1e-10 the flyby came out 4.5 km and the place
// seven weeks on 7.5" off: an error of a step before an encounter grows by its
// deflection. Tighter still, the figures stay within 0.2" of these.
constexpr double kAbsoluteTolerance = 1e-14;
constexpr double kRelativeTolerance = 1e-13;
// The longest step: a twentieth of the shortest period that shapes the
// solution between two step boundaries (the Sun's reflex about Jupiter shows in
// the heliocentric frame), and a fortieth of the object's own period, so that
// the quintic Hermite polynomial between two boundaries serves the places
// there as well as at the boundaries: scripts/check-places.py finds Ceres,
// Eros, Apophis and Sedna, at times between boundaries up to 20 days apart,
// within 0.003" of a fixed-step integration of 0.02 days.
constexpr double kLongestStepDays = 20.0;
constexpr double kStepsPerPeriod = 40.0;
constexpr double kFirstStepDays = 0.5;
// Near a body, where its pull is over a hundredth of the Sun's, the step is
// at most this part of the time the object takes to cover its distance from
// the body at their relative speed, so that a pass closer than any here
// measured is still followed.
constexpr double kStepPerEncounterTime = 0.05;
constexpr double kEncounterPullPerSunPull = 0.01;

// The gravitational parameters of the pulling bodies, au^3/day^2.
constexpr std::array<double, kPullingBodyCount> PullingBodyGms() {
  std::array<double, kPullingBodyCount> gms{};
  for (int body = 0; body < kPullingBodyCount; ++body)
    gms[body] = kSunGmAu3PerDay2 / kSunPerPullingBodyMass[body];
  return gms;
}
constexpr std::array<double, kPullingBodyCount> kBodyGm = PullingBodyGms();

// The speed of light, au a day (IAU 2012: 149597870700 m).
constexpr double kLightAuPerDay = 299792458.0 * 86400.0 / 149597870700.0;

// The heliocentric acceleration of a massless body at a TT date, and the time
// it takes to cover its distance from the nearest body at their relative
// speed (the time scale of an encounter).
struct Pull {
  Vector3 accelerationAuPerDay2;
  double encounterDays = 0;
};

// The Sun, each body's direct pull less its pull on the Sun (the indirect term
// of a frame centred on the Sun), and the Sun's relativistic term to first
// post-Newtonian order (the Schwarzschild field in harmonic coordinates, beta =
// gamma = 1, as JPL's small-body integrations take it): without it Phaethon,
// whose perihelion lies 0.14 au from the Sun, is 267" off ten years on.
Pull PullAt(const Vector3& positionAu, const Vector3& velocityAuPerDay, double ttJulianDate) {
  const double r = Length(positionAu);
  const double r3 = r * r * r;
  Pull pull;
  Vector3& acceleration = pull.accelerationAuPerDay2;
  acceleration = positionAu * (-kSunGmAu3PerDay2 / r3);
  const double v2 = Dot(velocityAuPerDay, velocityAuPerDay);
  const double c2 = kLightAuPerDay * kLightAuPerDay;
  acceleration += (kSunGmAu3PerDay2 / (c2 * r3)) *
                  ((4 * kSunGmAu3PerDay2 / r - v2) * positionAu +
                   (4 * Dot(positionAu, velocityAuPerDay)) * velocityAuPerDay);
  BodySeries& series = BodySeries::Shared();
  const auto bodies = series.PositionsAt(ttJulianDate);
  double encounterDays2 = std::numeric_limits<double>::infinity();
  for (int body = 0; body < kPullingBodyCount; ++body) {
    const Vector3& bodyAu = bodies[body];
    const Vector3 towardsBody = bodyAu - positionAu;
    const double d2 = Dot(towardsBody, towardsBody);
    const double d = std::sqrt(d2);
    const double rb = Length(bodyAu);
    acceleration += towardsBody * (kBodyGm[body] / (d2 * d));
    acceleration -= bodyAu * (kBodyGm[body] / (rb * rb * rb));
    if (kBodyGm[body] * r * r < kEncounterPullPerSunPull * kSunGmAu3PerDay2 * d2) continue;
    const Vector3 relative = velocityAuPerDay - series.At(ttJulianDate)[body].velocityAuPerDay;
    encounterDays2 = std::min(encounterDays2, d2 / Dot(relative, relative));
  }
  pull.encounterDays = std::sqrt(encounterDays2);
  return pull;
}

struct Equations {
  long* evaluations;
  void operator()(const OdeState& x, OdeState& dxdt, double ttJulianDate) const {
    ++*evaluations;
    const Vector3 a =
        PullAt({x[0], x[1], x[2]}, {x[3], x[4], x[5]}, ttJulianDate).accelerationAuPerDay2;
    dxdt = {x[3], x[4], x[5], a.x, a.y, a.z};
  }
};

}  // namespace

ObjectMotion::ObjectMotion(const OrbitalElements& elements,
                           std::optional<double> absoluteMagnitudeH, double slopeG,
                           MotionModel model)
    : elements_(elements), absoluteMagnitudeH_(absoluteMagnitudeH), slopeG_(slopeG), model_(model) {
  const double periodDays = 360.0 / elements.meanMotionDegPerDay;
  longestStepDays_ = std::min(kLongestStepDays, periodDays / kStepsPerPeriod);
}

HeliocentricState ObjectMotion::StateAt(double ttJulianDate) {
  if (model_ == MotionModel::kTwoBody) return TwoBodyState(elements_, ttJulianDate);
  return IntegratedStateAt(ttJulianDate);
}

HeliocentricState ObjectMotion::IntegratedStateAt(double ttJulianDate) {
  const bool forward = ttJulianDate >= elements_.epochTtJulianDate;
  Branch& branch = forward ? forward_ : backward_;
  ExtendTo(branch, ttJulianDate, forward ? 1.0 : -1.0);
  const auto& nodes = branch.nodes;
  // The step that holds the time: nodes run outwards from the epoch.
  const auto after =
      forward ? std::upper_bound(nodes.begin(), nodes.end(), ttJulianDate,
                                 [](double t, const Node& node) { return t < node.ttJulianDate; })
              : std::upper_bound(nodes.begin(), nodes.end(), ttJulianDate,
                                 [](double t, const Node& node) { return t > node.ttJulianDate; });
  if (after == nodes.begin()) {
    const Node& epoch = nodes.front();
    return {ttJulianDate, epoch.positionAu, epoch.velocityAuPerDay};
  }
  const Node& n0 = *(after - 1);
  const Node& n1 = after == nodes.end() ? *(after - 1) : *after;
  const double h = n1.ttJulianDate - n0.ttJulianDate;
  if (h == 0) return {ttJulianDate, n0.positionAu, n0.velocityAuPerDay};
  // Quintic Hermite interpolation by the positions, velocities and
  // accelerations at both ends of the step.
  const double s = (ttJulianDate - n0.ttJulianDate) / h;
  const double s2 = s * s, s3 = s2 * s, s4 = s3 * s, s5 = s4 * s;
  const double h0 = 1 - 10 * s3 + 15 * s4 - 6 * s5, h5 = 1 - h0;
  const double h1 = s - 6 * s3 + 8 * s4 - 3 * s5;
  const double h2 = 0.5 * s2 - 1.5 * s3 + 1.5 * s4 - 0.5 * s5;
  const double h3 = 0.5 * s3 - s4 + 0.5 * s5;
  const double h4 = -4 * s3 + 7 * s4 - 3 * s5;
  const double d0 = -30 * s2 + 60 * s3 - 30 * s4;  // of h0 by s; h5's is its negative
  const double d1 = 1 - 18 * s2 + 32 * s3 - 15 * s4;
  const double d2 = s - 4.5 * s2 + 6 * s3 - 2.5 * s4;
  const double d3 = 1.5 * s2 - 4 * s3 + 2.5 * s4;
  const double d4 = -12 * s2 + 28 * s3 - 15 * s4;
  HeliocentricState state;
  state.ttJulianDate = ttJulianDate;
  state.positionAu = h0 * n0.positionAu + h5 * n1.positionAu +
                     h * (h1 * n0.velocityAuPerDay + h4 * n1.velocityAuPerDay) +
                     h * h * (h2 * n0.accelerationAuPerDay2 + h3 * n1.accelerationAuPerDay2);
  state.velocityAuPerDay = (d0 / h) * (n0.positionAu - n1.positionAu) + d1 * n0.velocityAuPerDay +
                           d4 * n1.velocityAuPerDay +
                           h * (d2 * n0.accelerationAuPerDay2 + d3 * n1.accelerationAuPerDay2);
  return state;
}

void ObjectMotion::ExtendTo(Branch& branch, double ttJulianDate, double direction) {
  auto& nodes = branch.nodes;
  const auto node = [&](double t, const Vector3& position, const Vector3& velocity) {
    ++forceEvaluations_;
    const Pull pull = PullAt(position, velocity, t);
    return Node{t, position, velocity, pull.accelerationAuPerDay2, pull.encounterDays};
  };
  const double epoch = elements_.epochTtJulianDate;
  const auto notFollowed = [&] {
    const long days = std::lround(std::abs(ttJulianDate - epoch));
    return MotionNotFollowed("no position: the orbit is too tight to follow over " +
                             std::to_string(days) + (days == 1 ? " day" : " days"));
  };
  // The period alone bounds the step: where that already needs more steps
  // than the budget, nothing is integrated.
  if (std::abs(ttJulianDate - epoch) / longestStepDays_ > kStepBudget) throw notFollowed();
  if (nodes.empty()) {
    const HeliocentricState start = TwoBodyState(elements_, epoch);
    nodes.push_back(node(start.ttJulianDate, start.positionAu, start.velocityAuPerDay));
    branch.nextStepDays = std::min(kFirstStepDays, longestStepDays_);
  }
  if ((ttJulianDate - nodes.back().ttJulianDate) * direction <= 0) return;
  const Equations equations{&forceEvaluations_};
  // The stepper's scratch arrays are copied before their first use, which g++
  // 12 takes for a read of uninitialised values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  auto stepper = odeint::make_controlled(kAbsoluteTolerance, kRelativeTolerance,
                                         odeint::runge_kutta_fehlberg78<OdeState>());
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  const Node& last = nodes.back();
  OdeState x = {last.positionAu.x,       last.positionAu.y,       last.positionAu.z,
                last.velocityAuPerDay.x, last.velocityAuPerDay.y, last.velocityAuPerDay.z};
  double t = last.ttJulianDate;
  double stepDays = branch.nextStepDays;
  while ((ttJulianDate - t) * direction > 0) {
    branch.nextStepDays = stepDays;
    if (static_cast<long>(nodes.size()) > kStepBudget) throw notFollowed();
    if (stop_.stop_requested()) throw MotionNotFollowed("no position: stopped");
    const double longest =
        std::min(longestStepDays_, kStepPerEncounterTime * nodes.back().encounterDays);
    double dt = direction * std::min(stepDays, longest);
    if (stepper.try_step(equations, x, t, dt) == odeint::fail) {
      stepDays = std::abs(dt);
      continue;
    }
    stepDays = std::abs(dt);
    nodes.push_back(node(t, {x[0], x[1], x[2]}, {x[3], x[4], x[5]}));
  }
  branch.nextStepDays = stepDays;
}

}  // namespace mpcorb
