#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// The crosshair of the planks mode: it runs round the picture on its own, anticlockwise from the
// bottom edge, heading each time for a random point of the next edge, so no two laps are alike.
class Aim : public engine::Component {
  ENGINE_COMPONENT("Aim")

 public:
  // Starts the round on the track whose bottom-left and top-right corners are given (canvas space).
  void OnStart(engine::Vec2 left, engine::Vec2 right);
  // Picks the next point to head for on edge `side`: 1 bottom, 2 right, 3 top, 4 left.
  void SetMovePoint(int side);

  // World units a second.
  float speed = 6;
  // Canvas units in one world unit.
  float worldUnit = 1;
  engine::Vec2 leftBounds{};
  engine::Vec2 rightBounds{};
  engine::Vec2 moveToPoint{};
  int currentSide = 0;
  float sideHalfSizeX = 0;
  float sideHalfSizeY = 0;

 protected:
  void Update() override;

 private:
  // The last step ended on moveToPoint.
  bool reached = false;
};

}  // namespace game
