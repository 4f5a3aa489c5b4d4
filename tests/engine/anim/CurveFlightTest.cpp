#include "engine/anim/CurveFlight.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

constexpr float kFlightFrame = 0.125f;

// A coin waits its turn unseen, bends along its curve, fades as told and is gone on arrival, once.
TEST(CurveFlightTest, WaitsFliesAlongTheCurveAndLandsOnce) {
  World world;
  Object* coin = world.CreateObject("Coin");
  auto* group = coin->AddComponent<ui::CanvasGroup>();
  int arrivals = 0;
  const CurveFlight::Path path{{0, 0}, {0, 400}, {400, 400}};
  coin->AddComponent<CurveFlight>()->Launch(path, 0.25f, 1, [&] { ++arrivals; }, 0.5f);
  const Ref<Object> flying(coin);
  EXPECT_EQ(coin->rect().position(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(group->alpha(), 0) << "unseen while it waits";

  world.Step(kFlightFrame);
  world.Step(kFlightFrame);  // the delay is over; the flight starts from its first point
  EXPECT_EQ(coin->rect().position(), Vec2(0, 0));
  for (int i = 0; i < 4; ++i) world.Step(kFlightFrame);  // halfway
  EXPECT_EQ(coin->rect().position(), CurveFlight::PointAt(path, 0.5f));
  EXPECT_EQ(CurveFlight::PointAt(path, 0.5f), Vec2(100, 300)) << "bent towards the control point";
  EXPECT_FLOAT_EQ(group->alpha(), 0.75f);
  EXPECT_EQ(arrivals, 0);

  for (int i = 0; i < 4; ++i) world.Step(kFlightFrame);
  EXPECT_EQ(arrivals, 1);
  world.Step(kFlightFrame);
  EXPECT_FALSE(flying) << "a landed coin is removed";
  EXPECT_EQ(arrivals, 1);
}

}  // namespace
