// The libraries the motion of an object is computed with, as this build links
// them (on Windows, ERFA built from its source and Boost's headers): ERFA's
// Earth gives ERFA's own published figures, and an Odeint integration of a
// circular orbit comes back to its start after one period.
#include <erfa.h>

#include <gtest/gtest.h>

#include <array>
#include <boost/numeric/odeint.hpp>
#include <cmath>
#include <numbers>

namespace {

TEST(Libraries, ErfaGivesTheEarthOfItsOwnTests) {
  double heliocentric[2][3];
  double barycentric[2][3];
  // The case ERFA's own test program checks, 2005-02-10 12:36 TDB.
  EXPECT_EQ(eraEpv00(2400000.5, 53411.52501161, heliocentric, barycentric), 0);
  const double positionAu[3] = {-0.7757238809297706813, 0.5598052241363340596,
                                0.2426998466481686993};
  const double velocityAuPerDay[3] = {-0.1091891824147313846e-1, -0.1247187268440845008e-1,
                                      -0.5407569418065039061e-2};
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(heliocentric[0][axis], positionAu[axis], 1e-14) << axis;
    EXPECT_NEAR(heliocentric[1][axis], velocityAuPerDay[axis], 1e-15) << axis;
  }
}

TEST(Libraries, OdeintIntegratesACircularOrbitRoundOnce) {
  using State = std::array<double, 4>;  // x, y, vx, vy; the attracting mass is 1
  const auto gravity = [](const State& s, State& rate, double) {
    const double r = std::hypot(s[0], s[1]);
    const double r3 = r * r * r;
    rate = {s[2], s[3], -s[0] / r3, -s[1] / r3};
  };
  State state = {1, 0, 0, 1};
  namespace odeint = boost::numeric::odeint;
  const std::size_t steps = odeint::integrate_adaptive(
      odeint::make_controlled<odeint::runge_kutta_dopri5<State>>(1e-12, 1e-12), gravity, state,
      0.0, 2 * std::numbers::pi, 0.01);
  EXPECT_GT(steps, 0u);
  EXPECT_NEAR(state[0], 1, 1e-9);
  EXPECT_NEAR(state[1], 0, 1e-9);
  EXPECT_NEAR(state[3], 1, 1e-9);
}

}  // namespace
