// The columns' keys: in the values' order, each kind's key the value itself
// within its reach, the blank last either way, and every build of the keys'
// loops making the same keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "motion/sweep_kernel.h"
#include "selection/column_keys.h"
#include "selection/order_keys.h"

namespace mpcorb {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Values in increasing order, around each kind's reach and both ends.
std::vector<double> AscendingValues(int decimals) {
  const double reach = decimals >= 0 ? kDecimalReach / kExactPowersOfTen[decimals] : 1e6;
  std::vector<double> values = {-kInfinity, -1e300, -3.5e38, -reach * 10, -reach, -1.5,
                                -0.125,     -1e-310, 0.0,     1e-310,       0.1,    0.15,
                                0.2133706,  0.21337061, 1.805, 2.7676569,   17.82,  100.1234567,
                                reach,      reach * 10, 3.5e38, 1e300,      kInfinity};
  // A scaled value between -2^53 and -1.5 x 2^52, where the rounder's sum is
  // negative and small: its bits are no scaled value.
  if (decimals >= 0) values.push_back(-1e16 / kExactPowersOfTen[decimals]);
  // The neighbours of the reach and of a few decimals.
  for (const double at : {reach, -reach, 17.82, 0.1}) {
    values.push_back(std::nextafter(at, -kInfinity));
    values.push_back(std::nextafter(at, kInfinity));
  }
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

TEST(OrderKeys, FollowTheValuesOrderAndAreTheValuesWithinTheirReach) {
  for (const int decimals : {-1, 0, 2, 5, 7, 8}) {
    SCOPED_TRACE(decimals);
    const std::vector<double> values = AscendingValues(decimals);
    std::uint32_t previous = 0;
    for (const double value : values) {
      const std::uint32_t key = OrderKey(value, decimals);
      EXPECT_GE(key, previous) << value;
      EXPECT_GE(key, kLowestKey) << value;
      EXPECT_LE(key, kHighestKey) << value;
      EXPECT_NE(SortKey(key, true), kBlankKey) << value;
      previous = key;
      // A value of at most the kind's decimals within its reach is its key.
      if (decimals < 0) continue;
      const double scale = kExactPowersOfTen[decimals];
      if (std::abs(value * scale) <= kDecimalReach &&
          std::nearbyint(value * scale) / scale == value) {
        EXPECT_TRUE(KeyWithinReach(key, decimals)) << value;
        EXPECT_EQ(KeyValue(key, decimals), value);
      }
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(OrderKey(nan, decimals), kBlankKey);
    EXPECT_EQ(SortKey(kBlankKey, true), kBlankKey);
    EXPECT_TRUE(std::isnan(KeyValue(kBlankKey, decimals)));
  }
  // Decimal keys hold the record's columns as they are.
  for (const auto& [value, decimals] : {std::pair{17.82, 2}, {0.2133706, 7}, {2.7676569, 7},
                                        {359.99999, 5}, {20190912.0, 0}, {2460000.5, 1}}) {
    const std::uint32_t key = OrderKey(value, decimals);
    EXPECT_TRUE(KeyWithinReach(key, decimals)) << value;
    EXPECT_EQ(KeyValue(key, decimals), value);
  }
}

TEST(OrderKeys, EveryBuildOfTheLoopsMakesTheSameKeys) {
  std::vector<KeysMaker> builds = {&MakeKeysBaseline};
  if (Supports(SweepKernel::kX86_64V3)) builds.push_back(&MakeKeysX86_64V3);
  for (const int decimals : {-1, 0, 2, 7}) {
    SCOPED_TRACE(decimals);
    std::vector<double> values = AscendingValues(decimals);
    values.push_back(std::numeric_limits<double>::quiet_NaN());
    for (const KeysMaker make : builds) {
      std::vector<std::uint32_t> keys(values.size());
      // Each value alone: whether its key gives it back.
      for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t key = 0;
        const bool exact = make(&values[i], 1, decimals, &key);
        EXPECT_EQ(key, OrderKey(values[i], decimals)) << values[i];
        EXPECT_EQ(exact, !KeyWithinReach(key, decimals) || KeyValue(key, decimals) == values[i] ||
                             std::isnan(values[i]))
            << values[i];
      }
      const bool exact = make(values.data(), values.size(), decimals, keys.data());
      EXPECT_FALSE(exact);  // 0.21337061 has 8 decimals, 0.1 is no float
      for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(keys[i], OrderKey(values[i], decimals)) << values[i];
      }
    }
  }
}

}  // namespace
}  // namespace mpcorb
