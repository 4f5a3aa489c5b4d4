/*
 * Checks that Random repeats its sequence for a given seed, matches pinned numbers and keeps to
 * its bounds. The generator is shared static state, so each test seeds it before drawing.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

using engine::Random;

namespace {

std::vector<float> Draws(uint32_t seed) {
  Random::Seed(seed);
  std::vector<float> values;
  for (int i = 0; i < 8; ++i) {
    // Mixes the three kinds of draw, so a change in how much any of them takes from the generator
    // shifts the values after it.
    values.push_back(static_cast<float>(Random::Range(0, 1000)));
    values.push_back(Random::Range(-2.5f, 2.5f));
    values.push_back(Random::Value());
  }
  return values;
}

TEST(Random, SameSeedGivesSameNumbersOnEveryPlatform) {
  EXPECT_EQ(Draws(42), Draws(42));
  EXPECT_NE(Draws(42), Draws(43));
  // Pinned: the generator and the arithmetic are the same on every platform, so these never change.
  Random::Seed(5489);
  EXPECT_EQ(Random::Range(0, 100), 12);
  EXPECT_EQ(Random::Range(0, 100), 2);
  // The divisor is the largest 32-bit value, so a draw of 4294967295 would give exactly 1; this
  // one gives about 0.906.
  EXPECT_FLOAT_EQ(Random::Value(), 3890346734.0f / 4294967295.0f);
}

TEST(Random, RangesStayInBoundsAndReachEveryValue) {
  Random::Seed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int value = Random::Range(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    seen.insert(value);
  }
  // The upper bound is excluded for integers: -3 to 3 makes 7 values.
  EXPECT_EQ(seen.size(), 7u);
  // An empty or reversed integer range gives its first bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  // The width of this range is 4294967295, which does not fit an int, so computing it as one would
  // overflow.
  int extreme = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(extreme, std::numeric_limits<int>::max());

  for (int i = 0; i < 2000; ++i) {
    float forward = Random::Range(0.1f, 0.45f);
    ASSERT_GE(forward, 0.1f);
    ASSERT_LE(forward, 0.45f);
    float backward = Random::Range(3.0f, -1.0f);  // bounds in either order
    ASSERT_GE(backward, -1.0f);
    ASSERT_LE(backward, 3.0f);
    float unit = Random::Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
  }
}

}  // namespace
