/*
 * Feeds hand-made SDL events through an SdlEventTranslator and checks what then shows in the
 * static Input state: hover, pointer events, the kind of press and the scroll delta. The fixture's
 * helpers each build one event and hand it straight to Handle, so the order of calls in a test is
 * the order of events. Input outlives a single test, which is why it is reset both before and
 * after.
 */
#include "engine/app/SdlEvents.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

class SdlEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Input::Reset();
    // Mouse positions are scaled by 2, so (10, 20) is expected as (20, 40). Finger positions are
    // fractions of the drawable: (0.5, 0.5) is pixel (500, 1000), the same spot as a mouse at
    // (250, 500).
    events.SetPixelScale(2, 2);
    events.SetDrawableSize(1000, 2000);
  }
  void TearDown() override { Input::Reset(); }

  void Motion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    events.Handle(event);
  }
  void Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    events.Handle(event);
  }
  void Finger(Uint32 type, float x, float y) {
    SDL_Event event{};
    event.type = type;
    // One id for down, motion and up, so they belong to the same finger.
    event.tfinger.fingerId = 7;
    event.tfinger.x = x;
    event.tfinger.y = y;
    events.Handle(event);
  }
  void Wheel(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.which = which;
    event.wheel.preciseX = x;
    event.wheel.preciseY = y;
    event.wheel.direction = direction;
    // The wheel event brings its own mouse position, so a hover at (20, 40) can be expected with
    // no motion before it.
    event.wheel.mouseX = 10;
    event.wheel.mouseY = 20;
    events.Handle(event);
  }

  SdlEventTranslator events;
};

TEST_F(SdlEventsTest, OnlyAFreeMouseHovers) {
  Motion(10, 20);
  // Asserted, not just expected, because the next line dereferences the result.
  ASSERT_TRUE(Input::HoverPosition());
  EXPECT_EQ(*Input::HoverPosition(), (Vec2{20, 40})) << "in screen pixels";
  EXPECT_TRUE(Input::PointerEvents().empty()) << "a free mouse is no drag";

  Button(SDL_MOUSEBUTTONDOWN, 10, 20);
  Motion(30, 20);  // dragging
  // While the button is held the hover stays at the place of the press; the motion arrives as a
  // pointer move instead.
  EXPECT_EQ(*Input::HoverPosition(), (Vec2{20, 40}));
  EXPECT_EQ(Input::PointerEvents().back().phase, Input::PointerPhase::Move);
  Button(SDL_MOUSEBUTTONUP, 30, 20);
  EXPECT_EQ(*Input::HoverPosition(), (Vec2{60, 40})) << "the mouse rests where it was let go";

  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  events.Handle(leave);
  EXPECT_FALSE(Input::HoverPosition());

  // A touch never hovers, and ends a mouse's hover.
  Motion(10, 20);
  Finger(SDL_FINGERDOWN, 0.5f, 0.5f);
  EXPECT_FALSE(Input::HoverPosition());
  Finger(SDL_FINGERMOTION, 0.6f, 0.5f);
  // SDL's emulated mouse motion for the same touch must not bring the hover back.
  Motion(10, 20, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERUP, 0.6f, 0.5f);
  EXPECT_FALSE(Input::HoverPosition());
}

// The erasure scraper sits under a mouse but beside a finger, so each press says what made it; a touch
// that SDL also reports as an emulated mouse press (the browser does) still reads as a touch.
TEST_F(SdlEventsTest, APressSaysWhetherAMouseOrAFingerMadeIt) {
  Button(SDL_MOUSEBUTTONDOWN, 10, 20);
  EXPECT_EQ(Input::PointerKindOfPress(), Input::PointerKind::Mouse);
  Button(SDL_MOUSEBUTTONUP, 10, 20);

  Finger(SDL_FINGERDOWN, 0.5f, 0.5f);
  Button(SDL_MOUSEBUTTONDOWN, 250, 500, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(Input::PointerKindOfPress(), Input::PointerKind::Touch);
  Button(SDL_MOUSEBUTTONUP, 250, 500, SDL_TOUCH_MOUSEID);
  Finger(SDL_FINGERUP, 0.5f, 0.5f);

  // Both real pointers are up by now, so a held pointer here could only come from this emulated
  // press.
  Button(SDL_MOUSEBUTTONDOWN, 250, 500, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(Input::PointerKindOfPress(), Input::PointerKind::Touch) << "an emulated press alone is no mouse";
  EXPECT_FALSE(Input::GetPointerHeld());
}

TEST_F(SdlEventsTest, TheWheelKeepsFractionsAndItsDirection) {
  Wheel(0, 0.25f);
  Wheel(0, 0.5f);
  EXPECT_EQ(Input::ScrollDelta(), (Vec2{0, 0.75f}));
  EXPECT_EQ(*Input::HoverPosition(), (Vec2{20, 40})) << "the wheel scrolls where the mouse is";
  Wheel(1, 2, SDL_MOUSEWHEEL_FLIPPED);
  EXPECT_EQ(Input::ScrollDelta(), (Vec2{-1, -1.25f})) << "a flipped wheel counts the other way";
  // If this were counted, the vertical delta would become 3.75.
  Wheel(0, 5, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(Input::ScrollDelta(), (Vec2{-1, -1.25f})) << "touches are not a wheel";
  Input::BeginFrame();
  EXPECT_EQ(Input::ScrollDelta(), Vec2{});
}

}  // namespace
}  // namespace engine
