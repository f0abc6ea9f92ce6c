#include "motion/object_motion.h"

#include <algorithm>
#include <array>
#include <boost/numeric/odeint.hpp>
#include <cmath>

#include "motion/planets.h"

namespace mpcorb {
namespace {

namespace odeint = boost::numeric::odeint;

// Position (au) then velocity (au a day), heliocentric ecliptic J2000.
using OdeState = std::array<double, 6>;

// Tolerances of the step control: 1e-12 au absolute, 1e-10 relative, which
// bring an integration of years within a few metres of one at far tighter ones.
constexpr double kAbsoluteTolerance = 1e-12;
constexpr double kRelativeTolerance = 1e-10;
// The longest step: a twentieth of the shortest period that shapes the
// solution between two step boundaries (the Sun's reflex about Jupiter shows in
// the heliocentric frame), and a fortieth of the object's own period, so that
// the quintic Hermite polynomial between two boundaries keeps to metres.
constexpr double kLongestStepDays = 20.0;
constexpr double kStepsPerPeriod = 40.0;
constexpr double kFirstStepDays = 0.5;

// The gravitational parameters of the planets, au^3/day^2.
constexpr std::array<double, 8> PlanetGms() {
  std::array<double, 8> gms{};
  for (int planet = 0; planet < kPlanetCount; ++planet)
    gms[planet] = kSunGmAu3PerDay2 / kSunPerPlanetMass[planet];
  return gms;
}
constexpr std::array<double, 8> kPlanetGm = PlanetGms();

// The heliocentric acceleration of a massless body at positionAu at a TT date:
// the Sun, and each planet's direct pull less its pull on the Sun (the
// indirect term of a frame centred on the Sun).
Vector3 AccelerationAuPerDay2(const Vector3& positionAu, double ttJulianDate) {
  const double r = Length(positionAu);
  Vector3 acceleration = positionAu * (-kSunGmAu3PerDay2 / (r * r * r));
  const auto planets = PlanetStatesForForce(ttJulianDate);
  for (int planet = 0; planet < kPlanetCount; ++planet) {
    const Vector3& planetAu = planets[planet].positionAu;
    const Vector3 towardsPlanet = planetAu - positionAu;
    const double d = Length(towardsPlanet);
    const double rp = Length(planetAu);
    acceleration += towardsPlanet * (kPlanetGm[planet] / (d * d * d));
    acceleration -= planetAu * (kPlanetGm[planet] / (rp * rp * rp));
  }
  return acceleration;
}

struct Equations {
  long* evaluations;
  void operator()(const OdeState& x, OdeState& dxdt, double ttJulianDate) const {
    ++*evaluations;
    const Vector3 a = AccelerationAuPerDay2({x[0], x[1], x[2]}, ttJulianDate);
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
  if (nodes.empty()) {
    const HeliocentricState epoch = TwoBodyState(elements_, elements_.epochTtJulianDate);
    ++forceEvaluations_;
    nodes.push_back({epoch.ttJulianDate, epoch.positionAu, epoch.velocityAuPerDay,
                     AccelerationAuPerDay2(epoch.positionAu, epoch.ttJulianDate)});
    branch.nextStepDays = std::min(kFirstStepDays, longestStepDays_);
  }
  if ((ttJulianDate - nodes.back().ttJulianDate) * direction <= 0) return;
  const Equations equations{&forceEvaluations_};
  // The stepper's scratch arrays are copied before their first use, which g++
  // 12 takes for a read of uninitialised values.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
  auto stepper = odeint::make_controlled(kAbsoluteTolerance, kRelativeTolerance,
                                         odeint::runge_kutta_fehlberg78<OdeState>());
#pragma GCC diagnostic pop
  const Node& last = nodes.back();
  OdeState x = {last.positionAu.x,       last.positionAu.y,       last.positionAu.z,
                last.velocityAuPerDay.x, last.velocityAuPerDay.y, last.velocityAuPerDay.z};
  double t = last.ttJulianDate;
  double stepDays = branch.nextStepDays;
  while ((ttJulianDate - t) * direction > 0) {
    double dt = direction * std::min(stepDays, longestStepDays_);
    if (stepper.try_step(equations, x, t, dt) == odeint::fail) {
      stepDays = std::abs(dt);
      continue;
    }
    stepDays = std::abs(dt);
    const Vector3 position{x[0], x[1], x[2]};
    ++forceEvaluations_;
    nodes.push_back({t, position, {x[3], x[4], x[5]}, AccelerationAuPerDay2(position, t)});
  }
  branch.nextStepDays = stepDays;
}

}  // namespace mpcorb
