/*
 * Lays out the whole animation of a step as a list before any of it plays.
 */
#include "game/modes/PixelateSteps.h"

#include <algorithm>
#include <cstdlib>

namespace game {

namespace {
constexpr int kShudderBeats = 9;
}  // namespace

std::vector<PixelateStep> PixelateSteps(int from, int to, float speed) {
  std::vector<PixelateStep> steps;
  for (int i = 1; i <= kShudderBeats; ++i) steps.push_back({speed, std::max(from - i, 1)});

  // The walk starts where the shudder ended. From 15 to 20 the shudder ends at 6, so 14 beats
  // follow, each 0.04 seconds at speed 0.04.
  const int start = std::max(from - kShudderBeats, 1);
  const int target = std::max(to, 1);
  const float delay = speed / 0.2f / static_cast<float>(std::max(std::abs(to - from), 1));
  const int direction = target >= start ? 1 : -1;
  for (int grid = start; grid != target;) {
    grid += direction;
    steps.push_back({delay, grid});
  }
  return steps;
}

}  // namespace game
