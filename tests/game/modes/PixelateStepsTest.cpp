#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "game/modes/PixelateSteps.h"

namespace game {
namespace {

struct StepsCase {
  const char* name;
  int from;
  int to;
  float speed;
  int shudderEnd;  // the grid after the nine shudder beats
  int walkBeats;  // beats after the shudder, one cell each
  float walkDelay;
};

void PrintTo(const StepsCase& c, std::ostream* os) {
  *os << c.name << " (" << c.from << " -> " << c.to << ", " << c.speed << " s)";
}

const StepsCase kCases[] = {
    // The usual settings: 15, 20, 25 and 50 at a speed of 4.
    {"FirstStep", 15, 20, 0.04f, 6, 14, 0.04f},
    {"SecondStep", 20, 25, 0.04f, 11, 14, 0.04f},
    {"LastStep", 25, 50, 0.04f, 16, 34, 0.008f},
    {"SlowestSpeed", 15, 20, 0.1f, 6, 14, 0.1f},
    // Equal neighbours: the walk back up takes the delay of a one-cell step.
    {"EqualGrids", 20, 20, 0.04f, 11, 9, 0.2f},
    // Falling neighbours walk to the lower grid and stop there.
    {"FallingWithinTheShudder", 25, 20, 0.04f, 16, 4, 0.04f},
    {"FallingBelowTheShudder", 50, 30, 0.04f, 41, 11, 0.01f},
    {"FallingToTheShudderEnd", 30, 21, 0.04f, 21, 0, 0.0f},
    // The coarsest setting: the shudder bottoms out at one cell instead of going sharp.
    {"CoarsestStart", 5, 20, 0.04f, 1, 19, 0.04f / 0.2f / 15},
};

class PixelateStepsTest : public ::testing::TestWithParam<StepsCase> {};

TEST_P(PixelateStepsTest, ShuddersNineBeatsThenWalksOneCellABeatAndEndsOnTheNextGrid) {
  const StepsCase& c = GetParam();
  const std::vector<PixelateStep> steps = PixelateSteps(c.from, c.to, c.speed);
  ASSERT_EQ(steps.size(), static_cast<size_t>(9 + c.walkBeats));

  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE("shudder beat " + std::to_string(i + 1));
    EXPECT_FLOAT_EQ(steps[i].delay, c.speed);
    EXPECT_EQ(steps[i].grid, std::max(c.from - (i + 1), 1));
  }
  EXPECT_EQ(steps[8].grid, c.shudderEnd);

  const int direction = c.to >= c.shudderEnd ? 1 : -1;
  for (int i = 9; i < static_cast<int>(steps.size()); ++i) {
    SCOPED_TRACE("walk beat " + std::to_string(i - 8));
    EXPECT_NEAR(steps[i].delay, c.walkDelay, 1e-6f);
    EXPECT_EQ(steps[i].grid, steps[i - 1].grid + direction);
  }
  EXPECT_EQ(steps.back().grid, c.to);
  for (const PixelateStep& step : steps) {
    EXPECT_GE(step.grid, 1);
    EXPECT_TRUE(std::isfinite(step.delay));
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, PixelateStepsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StepsCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
