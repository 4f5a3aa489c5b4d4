#include "game/modes/Aim.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "game/core/GameController.h"

namespace game {
namespace {

// Squared world units under which the crosshair counts as arrived.
constexpr float kArrived = 1e-10f;

}  // namespace

void Aim::OnStart(engine::Vec2 left, engine::Vec2 right) {
  leftBounds = left;
  rightBounds = right;
  sideHalfSizeX = std::fabs(rightBounds.x - leftBounds.x) / 1.5f;
  sideHalfSizeY = std::fabs(rightBounds.y - leftBounds.y) / 1.5f;
  if (const GameController* controller = GameController::Instance()) speed = controller->AimSpeed();
  currentSide = 2;
  reached = false;
  SetMovePoint(currentSide);
}

void Aim::SetMovePoint(int side) {
  const engine::Vec2 p = rect().position();
  const bool nearerTop = std::fabs(rightBounds.y - p.y) < std::fabs(leftBounds.y - p.y);
  const bool nearerRight = std::fabs(rightBounds.x - p.x) < std::fabs(leftBounds.x - p.x);
  // Which two thirds of the edge it heads for depends on the corner it is near, so it crosses the
  // picture on a new path every lap.
  auto alongX = [&] {
    return nearerTop ? engine::Random::Range(rightBounds.x, rightBounds.x - sideHalfSizeX)
                     : engine::Random::Range(leftBounds.x, leftBounds.x + sideHalfSizeX);
  };
  auto alongY = [&] {
    return nearerRight ? engine::Random::Range(leftBounds.y, leftBounds.y + sideHalfSizeY)
                       : engine::Random::Range(rightBounds.y, rightBounds.y - sideHalfSizeY);
  };
  switch (side) {
    case 1: moveToPoint = {alongX(), leftBounds.y}; break;
    case 2: moveToPoint = {rightBounds.x, alongY()}; break;
    case 3: moveToPoint = {alongX(), rightBounds.y}; break;
    case 4: moveToPoint = {leftBounds.x, alongY()}; break;
    default: break;
  }
}

void Aim::Update() {
  const engine::Vec2 position = rect().position();
  const engine::Vec2 towards = moveToPoint - position;
  const float unit = worldUnit > 0 ? worldUnit : 1.0f;
  const float distance = towards.Length();
  // Placing an object rounds its position, so a point reached by the last step counts as reached
  // however far the rounding left it.
  if (reached || (distance / unit) * (distance / unit) < kArrived) {
    reached = false;
    currentSide = currentSide % 4 + 1;
    SetMovePoint(currentSide);
    return;
  }
  const float step = speed * unit * engine::Time::deltaTime;
  reached = step >= distance;
  rect().SetPosition(reached ? moveToPoint : position + towards * (step / distance));
}

}  // namespace game
