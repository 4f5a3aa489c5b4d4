#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/modes/Aim.h"

namespace game {
namespace {

constexpr engine::Vec2 kLeft{1.0f, 2.0f};
constexpr engine::Vec2 kRight{5.5f, 6.5f};
constexpr float kThird = 3.0f;  // two thirds of the 4.5-unit track, both ways
constexpr float kFrame = 1.0f / 60;

// A crosshair on its own in a world, as the planks mode creates it.
struct AimFixture : ::testing::Test {
  void SetUp() override {
    engine::RectTransform::SetScreenRect({0, 0, 1000, 1000});
    engine::Time::Reset();
    object = world.CreateObject("Aim");
    object->rect().SetSizeDelta({1, 1});
    aim = object->AddComponent<Aim>();
  }

  engine::Vec2 Position() const { return object->rect().position(); }

  engine::World world;
  engine::Object* object = nullptr;
  Aim* aim = nullptr;
};

// One leg of the round: the edge headed for, the point chosen and where the crosshair chose it.
struct Leg {
  int side;
  engine::Vec2 target;
  engine::Vec2 from;
};

// Runs the crosshair from `start` for `frames` frames and returns every leg it began.
std::vector<Leg> Round(AimFixture& f, engine::Vec2 start, int frames) {
  f.object->rect().SetPosition(start);
  f.aim->OnStart(kLeft, kRight);
  std::vector<Leg> legs{{f.aim->currentSide, f.aim->moveToPoint, start}};
  for (int frame = 0; frame < frames; ++frame) {
    const engine::Vec2 before = f.Position();
    engine::Time::Advance(kFrame);
    f.world.Update();
    const engine::Vec2 after = f.Position();
    EXPECT_LE(engine::Vec2::Distance(before, after), f.aim->speed * kFrame + 1e-4f) << "frame " << frame;
    EXPECT_GE(after.x, kLeft.x - 1e-4f);
    EXPECT_LE(after.x, kRight.x + 1e-4f);
    EXPECT_GE(after.y, kLeft.y - 1e-4f);
    EXPECT_LE(after.y, kRight.y + 1e-4f);
    if (f.aim->currentSide != legs.back().side) legs.push_back({f.aim->currentSide, f.aim->moveToPoint, after});
  }
  return legs;
}

bool Between(float value, float a, float b) {
  return value >= std::fmin(a, b) - 1e-5f && value <= std::fmax(a, b) + 1e-5f;
}

// The crosshair goes right, top, left, bottom and round again; each point lies on its edge, in the
// two thirds of it the corner it comes from decides; a seed gives the same round every time.
TEST_F(AimFixture, CirclesAnticlockwiseThroughRandomPointsOfEachEdge) {
  engine::Random::Seed(42);
  const std::vector<Leg> legs = Round(*this, {2.0f, kLeft.y}, 60 * 20);
  ASSERT_GE(legs.size(), 13u) << "fewer than three laps in 20 seconds";
  for (size_t i = 0; i < legs.size(); ++i) {
    const Leg& leg = legs[i];
    SCOPED_TRACE("leg " + std::to_string(i));
    EXPECT_EQ(leg.side, static_cast<int>((i + 1) % 4) + 1);
    if (i > 0) EXPECT_LT(engine::Vec2::Distance(leg.from, legs[i - 1].target), 1e-4f) << "left before arriving";
    const bool nearerTop = std::fabs(kRight.y - leg.from.y) < std::fabs(kLeft.y - leg.from.y);
    const bool nearerRight = std::fabs(kRight.x - leg.from.x) < std::fabs(kLeft.x - leg.from.x);
    switch (leg.side) {
      case 1:
      case 3:
        EXPECT_FLOAT_EQ(leg.target.y, leg.side == 1 ? kLeft.y : kRight.y);
        EXPECT_TRUE(nearerTop ? Between(leg.target.x, kRight.x, kRight.x - kThird)
                              : Between(leg.target.x, kLeft.x, kLeft.x + kThird))
            << leg.target.x;
        break;
      default:
        EXPECT_FLOAT_EQ(leg.target.x, leg.side == 2 ? kRight.x : kLeft.x);
        EXPECT_TRUE(nearerRight ? Between(leg.target.y, kLeft.y, kLeft.y + kThird)
                                : Between(leg.target.y, kRight.y, kRight.y - kThird))
            << leg.target.y;
    }
  }
  // Laps differ.
  EXPECT_NE(legs[0].target, legs[4].target);
  EXPECT_NE(legs[1].target, legs[5].target);

  engine::Random::Seed(42);
  const std::vector<Leg> again = Round(*this, {2.0f, kLeft.y}, 60 * 20);
  ASSERT_EQ(again.size(), legs.size());
  for (size_t i = 0; i < legs.size(); ++i) EXPECT_EQ(again[i].target, legs[i].target) << "leg " << i;
}

struct EdgeCase {
  const char* name;
  engine::Vec2 from;
  int side;
  // The point lies on the edge, its free coordinate between these two.
  float low, high;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name << " (side " << c.side << ")"; }

const EdgeCase kEdgeCases[] = {
    {"BottomFromNearTheTop", {3.0f, 6.0f}, 1, kRight.x - kThird, kRight.x},
    {"BottomFromNearTheBottom", {3.0f, 2.5f}, 1, kLeft.x, kLeft.x + kThird},
    {"RightFromNearTheRight", {5.0f, 4.0f}, 2, kLeft.y, kLeft.y + kThird},
    {"RightFromNearTheLeft", {1.5f, 4.0f}, 2, kRight.y - kThird, kRight.y},
    {"TopFromNearTheTop", {3.0f, 6.0f}, 3, kRight.x - kThird, kRight.x},
    {"TopFromNearTheBottom", {3.0f, 2.5f}, 3, kLeft.x, kLeft.x + kThird},
    {"LeftFromNearTheRight", {5.0f, 4.0f}, 4, kLeft.y, kLeft.y + kThird},
    {"LeftFromNearTheLeft", {1.5f, 4.0f}, 4, kRight.y - kThird, kRight.y},
    // Midway counts as the far side.
    {"BottomFromMidway", {3.0f, 4.25f}, 1, kLeft.x, kLeft.x + kThird},
};

class AimEdgeTest : public AimFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(AimEdgeTest, PicksItsPointOnTheNamedEdge) {
  const EdgeCase& c = GetParam();
  aim->OnStart(kLeft, kRight);
  object->rect().SetPosition(c.from);
  for (int draw = 0; draw < 50; ++draw) {
    aim->SetMovePoint(c.side);
    const bool horizontal = c.side == 1 || c.side == 3;
    const float fixed = horizontal ? aim->moveToPoint.y : aim->moveToPoint.x;
    const float free = horizontal ? aim->moveToPoint.x : aim->moveToPoint.y;
    const float edge[] = {kLeft.y, kRight.x, kRight.y, kLeft.x};
    EXPECT_FLOAT_EQ(fixed, edge[c.side - 1]);
    EXPECT_TRUE(Between(free, c.low, c.high)) << free;
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, AimEdgeTest, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
