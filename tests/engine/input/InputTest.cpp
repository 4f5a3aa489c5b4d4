/*
 * Feeds raw pointer, key and text events into Input and checks what a frame then sees. Down and up
 * edges, queued pointer events and typed text last until BeginFrame, while held state carries
 * across it. Events must therefore arrive after the BeginFrame of the frame that is meant to read
 * them.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Input keeps its state in static members, so it is reset on both sides of a test to stop held
// keys leaking into the next one.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, PointerEdgesLastOneFrameWhileHeldPersists) {
  Input::PointerDown({10, 20});
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointerHeld());
  Input::BeginFrame();
  Input::PointerMove({15, 25});
  EXPECT_FALSE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointerHeld());
  EXPECT_EQ(Input::PointerPosition(), (Vec2{15, 25}));
  Input::PointerUp({16, 26});
  EXPECT_TRUE(Input::GetPointerUp());
  EXPECT_FALSE(Input::GetPointerHeld());
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetPointerUp());
  EXPECT_TRUE(Input::PointerEvents().empty());
}

TEST_F(InputTest, PressAndReleaseInOneFrameKeepBothEventsInOrder) {
  Input::PointerDown({1, 1});
  Input::PointerMove({1, 1});  // no movement: no event
  Input::PointerUp({3, 1});
  // The release happens at a new position, yet it adds no separate move event.
  ASSERT_EQ(Input::PointerEvents().size(), 2u);
  EXPECT_EQ(Input::PointerEvents()[0].phase, Input::PointerPhase::Down);
  EXPECT_EQ(Input::PointerEvents()[1].phase, Input::PointerPhase::Up);
  EXPECT_TRUE(Input::GetPointerDown());
  EXPECT_TRUE(Input::GetPointerUp());
}

TEST_F(InputTest, ReleaseWithoutPressIsIgnored) {
  Input::PointerUp({1, 1});
  EXPECT_FALSE(Input::GetPointerUp());
  EXPECT_TRUE(Input::PointerEvents().empty());
}

TEST_F(InputTest, KeysByNameWithBackAsEscapeAndRepeatIgnored) {
  Input::KeyDown("Back");
  // "Back" is stored as escape, and the lookup ignores case.
  EXPECT_TRUE(Input::GetKeyDown("escape"));
  EXPECT_TRUE(Input::GetKey("Escape"));
  Input::BeginFrame();
  Input::KeyDown("escape");  // repeat of a held key
  EXPECT_FALSE(Input::GetKeyDown("escape"));
  Input::KeyUp("escape");
  EXPECT_TRUE(Input::GetKeyUp("escape"));
  EXPECT_FALSE(Input::GetKey("escape"));
  Input::TextInput("П");
  Input::TextInput("a");
  EXPECT_EQ(Input::TypedText(), "Пa");
  Input::BeginFrame();
  EXPECT_EQ(Input::TypedText(), "");
}

TEST_F(InputTest, AnyKeyCountsAKeyHeldOrTappedWithinTheFrame) {
  EXPECT_FALSE(Input::AnyKey());
  Input::KeyDown("a");
  Input::KeyUp("a");
  // The key is already up, so the tap within this frame is what counts.
  EXPECT_TRUE(Input::AnyKey());
  Input::BeginFrame();
  EXPECT_FALSE(Input::AnyKey());
  Input::KeyDown("f1");
  Input::BeginFrame();
  // Here the press edge is gone and only the held state remains.
  EXPECT_TRUE(Input::AnyKey());
}

}  // namespace
}  // namespace engine
