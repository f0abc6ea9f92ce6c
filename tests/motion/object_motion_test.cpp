// The integrated solution kept per object: a table of many times integrates
// once, and the order in which times are asked for does not change a state.
#include "motion/object_motion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mpcorb {
namespace {

// 1994 XG (epoch 2019-07-02), a near-Earth object.
const std::string k1994Xg =
    "J94X00G 18.6   0.15 K1972 236.85874   46.55934  231.73592   11.46612  0.4986013  0.49636284"
    "   1.5798040  4 MPO473044    59   8 1994-2019 0.40 M-v 3Eh MPCLINUX   0803          1994 XG"
    "            20190105";
constexpr double kEpoch = 2458666.5;

TEST(ObjectMotion, ATableIntegratesOnceWhateverTheOrderOfItsTimes) {
  const ObjectMotion fresh = *MotionFromRecord(k1994Xg, MotionModel::kWithPlanets).motion;
  EXPECT_EQ(fresh.ForceEvaluations(), 0);
  std::vector<double> times;
  for (int day = -400; day <= 400; day += 7) times.push_back(kEpoch + day + 0.3);

  ObjectMotion forward = fresh;
  std::vector<HeliocentricState> inOrder;
  for (const double t : times) inOrder.push_back(forward.StateAt(t));
  const long evaluations = forward.ForceEvaluations();
  // The two ends alone cost what the whole table cost.
  ObjectMotion ends = fresh;
  ends.StateAt(times.front());
  ends.StateAt(times.back());
  EXPECT_EQ(ends.ForceEvaluations(), evaluations);
  // Asked again, backwards, nothing more is integrated and every state is the same.
  for (std::size_t i = times.size(); i-- > 0;) {
    const HeliocentricState again = forward.StateAt(times[i]);
    EXPECT_EQ(again.positionAu, inOrder[i].positionAu);
    EXPECT_EQ(again.velocityAuPerDay, inOrder[i].velocityAuPerDay);
  }
  EXPECT_EQ(forward.ForceEvaluations(), evaluations);
  // A fresh motion asked one time alone gives the same state.
  ObjectMotion single = fresh;
  EXPECT_EQ(single.StateAt(times[30]).positionAu, inOrder[30].positionAu);
  // At the epoch the state is the elements' own.
  ObjectMotion atEpoch = fresh;
  const HeliocentricState epochState = atEpoch.StateAt(kEpoch);
  const HeliocentricState twoBody = TwoBodyState(fresh.ElementsAtEpoch(), kEpoch);
  EXPECT_EQ(epochState.positionAu, twoBody.positionAu);
}

TEST(ObjectMotion, BetweenStepsTheStateIsSmooth) {
  // The velocity served is the derivative of the position served at any time
  // between the steps. The bound is what a central difference over 0.02 days
  // can show: a Julian date near 2.46e6 resolves 5e-10 days, 1e-11 au of
  // this motion.
  ObjectMotion motion = *MotionFromRecord(k1994Xg, MotionModel::kWithPlanets).motion;
  for (double t = kEpoch - 300; t < kEpoch + 300; t += 13.7) {
    constexpr double kHalfStep = 0.01;
    const Vector3 before = motion.StateAt(t - kHalfStep).positionAu;
    const Vector3 after = motion.StateAt(t + kHalfStep).positionAu;
    const Vector3 difference = (after - before) / (2 * kHalfStep);
    EXPECT_LT(Length(difference - motion.StateAt(t).velocityAuPerDay), 1e-9) << t - kEpoch;
  }
}

}  // namespace
}  // namespace mpcorb
