#pragma once

#include <vector>

namespace game {

// One beat of the sharpening animation: wait `delay` seconds, then show `grid` cells a side.
struct PixelateStep {
  float delay = 0;
  int grid = 0;
};

// The beats of one bought step from grid `from` to grid `to`, `speed` seconds a shudder beat.
// First nine beats shudder one cell coarser each; then the grid walks one cell a beat to `to` and
// ends exactly there, each beat `speed` / 0.2 / |to - from| seconds. Equal grids take the delay of
// a one-cell step instead of waiting forever; falling grids walk down and stop at `to`. No grid
// goes below one cell, since no cells at all would show the picture sharp.
std::vector<PixelateStep> PixelateSteps(int from, int to, float speed);

}  // namespace game
