// The sweep's branch-free functions against the standard library's over the
// ranges the sweep gives them, to the accuracy each one states.
#include "motion/sweep_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace mpcorb {
namespace {

namespace sm = sweep_math;

TEST(SweepMath, ArcTangentInEveryOctantOnTheAxesAndAtTheOrigin) {
  // Two units in the last place of pi.
  constexpr double kBound = 9e-16;
  const double magnitudes[] = {0.0, 1e-300, 1e-9, 0.19891236737965800, 0.2, 0.41421356237309503,
                               0.6681786379192989, 0.67, 1.0, 1.5, 37.25, 1e12};
  for (const double ay : magnitudes) {
    for (const double ax : magnitudes) {
      for (const double y : {ay, -ay}) {
        for (const double x : {ax, -ax}) {
          // -0 is 0 here: no place the sweep gives tells the two apart.
          if ((x == 0 && y == 0) || std::signbit(y) != (y < 0)) continue;
          EXPECT_NEAR(sm::ArcTangent2(y, x), std::atan2(y, x), kBound) << y << ", " << x;
        }
      }
    }
  }
  EXPECT_EQ(sm::ArcTangent2(0.0, 0.0), 0.0);
  // A fine walk round the circle, where the centres of the reduction change.
  for (int step = 0; step < 100000; ++step) {
    const double angle = -std::numbers::pi + step * (2 * std::numbers::pi / 100000);
    const double y = 3.7 * std::sin(angle), x = 3.7 * std::cos(angle);
    ASSERT_NEAR(sm::ArcTangent2(y, x), std::atan2(y, x), kBound) << angle;
  }
}

TEST(SweepMath, SinglePrecisionExponentialAndLogarithmHoldTwoUnitsInTheLastPlace) {
  constexpr double kRelative = 2.5e-7;
  for (int step = 0; step <= 200000; ++step) {
    const float x = -87.0f + step * (175.0f / 200000);
    const double want = std::exp(static_cast<double>(x));
    ASSERT_NEAR(sm::Exponential(x), want, kRelative * want) << x;
  }
  // Beyond its range it holds the ends.
  EXPECT_FLOAT_EQ(sm::Exponential(-1000.0f), std::exp(-87.0f));
  EXPECT_FLOAT_EQ(sm::Exponential(1000.0f), std::exp(88.0f));
  // Every power of two the sweep meets, and the mantissas between.
  for (int exponent = -125; exponent <= 126; ++exponent) {
    for (int step = 0; step < 200; ++step) {
      const float x = std::ldexp(1.0f + step / 200.0f, exponent);
      const double want = std::log(static_cast<double>(x));
      ASSERT_NEAR(sm::Logarithm(x), want, kRelative * std::abs(want) + 1e-7) << x;
    }
  }
}

}  // namespace
}  // namespace mpcorb
