/*
 * Checks the Animator component by instantiating small JSON templates, stepping a World in fixed
 * frames and comparing states, normalized times and poses with values worked out by hand. The
 * fixture registers the component types and installs a template source before a test makes an
 * object, since instantiation looks templates up by name through that source. Tests then set
 * parameters or call Play and advance time with Frames; parameters act on the next step, while
 * Play acts at once. The template source and the time scale are static, so teardown puts them back
 * for later tests.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/LogCapture.h"

using namespace engine;

namespace {

// The state durations, the exit time and the fade length in the templates are whole numbers of
// these frames, so each boundary falls exactly on a step: the 0.25 s fade takes two, the 0.5 s
// states four.
constexpr float kAnimatorFrame = 0.125f;  // exact in binary, so times add up without drift

// A panel whose "Icon" child slides right while "shown", with a "pressed" state reachable from
// anywhere while the bool holds.
const char* kPanel = R"({"name": "Panel", "children": [{"name": "Icon"}], "components": [{"type": "Animator",
  "parameters": [{"name": "show", "type": "trigger"}, {"name": "isPressed", "type": "bool"},
                 {"name": "hide", "type": "trigger"}],
  "states": [
    {"name": "idle", "duration": 1, "loop": true,
     "tracks": [{"path": "Icon", "property": "position", "keys": [{"time": 0, "value": [0, 0]}]}]},
    {"name": "shown", "duration": 1,
     "tracks": [{"path": "Icon", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [100, 0]}]}]},
    {"name": "pressed", "duration": 0.5,
     "tracks": [{"property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.5, "value": [0.5, 0.5], "ease": "easeOut"}]}]},
    {"name": "hidden", "duration": 0.5,
     "tracks": [{"path": "Icon", "property": "position", "keys": [{"time": 0, "value": [0, 200]}]}]}],
  "defaultState": "idle",
  "transitions": [
    {"from": "idle", "to": "shown", "conditions": [{"parameter": "show"}]},
    {"from": "any", "to": "pressed", "conditions": [{"parameter": "isPressed"}]},
    {"from": "pressed", "to": "idle", "conditions": [{"parameter": "isPressed", "mode": "ifNot"}]},
    {"from": "shown", "to": "hidden", "exitTime": 0.5, "duration": 0.25, "conditions": [{"parameter": "hide"}]}]}]})";

// Not usable until %MODE% has been replaced with an update mode. The single looping state turns by
// -360 degrees in 2 s, so a quarter of the loop reads as -90.
const char* kClock = R"({"name": "Clock", "components": [{"type": "Animator", "updateMode": "%MODE%",
  "states": [{"name": "tick", "duration": 2, "loop": true,
              "tracks": [{"property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 2, "value": -360}]}]}]}]})";

// A shake that moves the object about wherever it stands, and back.
const char* kShaker = R"({"name": "Shaker", "rect": {"position": [10, -95]}, "components": [{"type": "Animator",
  "states": [{"name": "still", "duration": 0.125, "tracks": []},
             {"name": "shake", "duration": 0.5,
              "tracks": [{"property": "position", "relative": true,
                          "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.25, "value": [-20, 0]},
                                   {"time": 0.5, "value": [0, 0]}]}]}],
  "defaultState": "still"}]})";

struct AnimatorFixture : ::testing::Test {
  void SetUp() override {
    RegisterAnimComponents();
    // Any name other than "Panel" and "Shaker" yields a clock, so a misspelt name gives a test a
    // clock rather than a failure. Only "RealClock" gets unscaled time.
    Templates::SetSource([](const std::string& name) -> std::optional<Json> {
      if (name == "Panel") return Json::parse(kPanel);
      if (name == "Shaker") return Json::parse(kShaker);
      std::string clock = kClock;
      const std::string mode = name == "RealClock" ? "unscaledTime" : "normal";
      // The 6 is the length of "%MODE%". The placeholder has to stay in kClock: without it find
      // returns npos and replace throws.
      clock.replace(clock.find("%MODE%"), 6, mode);
      return Json::parse(clock);
    });
  }
  void TearDown() override {
    Templates::SetSource({});
    // A test that pauses the game leaves the scale at 0, which would freeze scaled animators in
    // the tests that run after it.
    Time::timeScale = 1;
  }

  // Null when instantiation fails or the root object itself has no Animator.
  Animator* Make(const std::string& name) {
    Object* object = Templates::Instantiate(name);
    return object ? object->GetComponent<Animator>() : nullptr;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kAnimatorFrame);
  }

  // Declared before the world, so it is constructed first and destroyed last, and still exists
  // while the world is torn down.
  testing_support::LogCapture log;
  World world;
};

TEST_F(AnimatorFixture, TriggersAndBoolsDriveTransitions) {
  Animator* animator = Make("Panel");
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->currentStateName(), "idle");

  animator->SetTrigger("show");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "shown");
  Frames(4);  // the trigger was used up: "shown" plays on
  EXPECT_EQ(animator->currentStateName(), "shown");
  // Entering "shown" took the first frame and left it at time 0; four more make 0.5 s of the 1 s
  // slide, hence 50 of 100.
  EXPECT_EQ(animator->gameObject().Find("Icon")->rect().anchoredPosition().x, 50);

  animator->SetBool("isPressed", true);
  EXPECT_TRUE(animator->GetBool("isPressed"));
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "pressed");
  Frames(3);  // a held bool does not restart the state it leads to
  // The "any" transition also matches while "pressed" is current and its condition still holds.
  // Three frames after entry are 0.375 s of 0.5 s, or 0.75; a restart on every frame would keep
  // this at 0.
  EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(), 0.75f);
  EXPECT_LT(animator->rect().localScale().x, 0.75f);  // eased out: past the linear midpoint
  animator->SetBool("isPressed", false);
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "idle");

  animator->SetTrigger("show");
  // Parameters are read during a step, so a trigger reset before the next one has no effect.
  animator->ResetTrigger("show");
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "idle");
  EXPECT_TRUE(log.lines().empty());
}

// A relative track adds to where the object was when its state began: a layout that moved the object
// keeps it moved, and a shake started again mid-way does not drift.
TEST_F(AnimatorFixture, ARelativeTrackMovesTheObjectFromWhereItStands) {
  Animator* animator = Make("Shaker");
  RectTransform& rect = animator->rect();
  rect.SetAnchoredPosition({10, -60});  // moved since it was made (a banner took room, say)
  animator->Play("shake");
  Frames(2);
  // Two frames reach the key at 0.25 s, whose offset of -20 is added to the 10 where the object
  // stood. The template's own y of -95 plays no part, as the base is taken when the state begins.
  EXPECT_EQ(rect.anchoredPosition(), Vec2(-10, -60));
  Frames(1);
  animator->Play("shake");  // again, while offset by -10
  // Play puts back the base before taking it again. Taking the offset position 0 as the new base
  // would shift the object by -10 with each interrupted shake.
  EXPECT_EQ(rect.anchoredPosition(), Vec2(10, -60));
  Frames(2);
  EXPECT_EQ(rect.anchoredPosition(), Vec2(-10, -60));
  // With the two frames before, this is 0.75 s into a 0.5 s state that does not loop, so the last
  // key's zero offset holds.
  Frames(4);
  EXPECT_EQ(rect.anchoredPosition(), Vec2(10, -60)) << "back where it stood";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnimatorFixture, NormalizedTimeAndCrossFadeAfterExitTime) {
  Animator* animator = Make("Panel");
  Object* icon = animator->gameObject().Find("Icon");
  animator->SetTrigger("show");
  // No transition out of "idle" uses this trigger, so it stays set through the change to "shown"
  // until the transition to "hidden" can take it.
  animator->SetTrigger("hide");  // waits for the exit time of "shown"
  Frames(1);
  EXPECT_EQ(animator->currentStateName(), "shown");
  EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(), 0.0f);  // entered this frame
  Frames(3);
  EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(), 0.375f);
  EXPECT_FALSE(animator->IsInTransition());

  Frames(1);  // 0.5: exit time reached, the cross-fade to "hidden" begins
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->currentStateName(), "shown");
  EXPECT_EQ(animator->nextStateName(), "hidden");
  Frames(1);  // halfway through the 0.25 s fade: between (62.5, 0) and (0, 200)
  EXPECT_TRUE(animator->IsInTransition());
  // Both states advance during the fade: "shown" is at 0.625 s, so x is 62.5, and "hidden" gives
  // (0, 200). Equal weights make (31.25, 100).
  EXPECT_FLOAT_EQ(icon->rect().anchoredPosition().x, 31.25f);
  EXPECT_FLOAT_EQ(icon->rect().anchoredPosition().y, 100.0f);

  Frames(1);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(animator->currentStateName(), "hidden");
  // The fade lasted 0.25 s, which is half of the 0.5 s state.
  EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(), 0.5f);  // it ran during the fade
  EXPECT_EQ(icon->rect().anchoredPosition(), Vec2(0, 200));
  Frames(8);
  EXPECT_GT(animator->GetCurrentStateNormalizedTime(), 1.0f);  // a finished state reads past 1
}

TEST_F(AnimatorFixture, PlayJumpsToAStateAtANormalizedTime) {
  Animator* animator = Make("Panel");
  Object* icon = animator->gameObject().Find("Icon");
  animator->SetTrigger("show");
  animator->SetTrigger("hide");
  // One frame enters "shown" and four bring it to its exit time of 0.5, so the jump below
  // interrupts a fade that has just begun.
  Frames(5);
  ASSERT_TRUE(animator->IsInTransition());

  animator->Play("shown", 0.25f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(animator->currentStateName(), "shown");
  EXPECT_FLOAT_EQ(animator->GetCurrentStateNormalizedTime(), 0.25f);
  EXPECT_EQ(icon->rect().anchoredPosition(), Vec2(25, 0));  // posed at once

  // An unknown state name is logged and leaves the current state playing.
  animator->Play("missing");
  EXPECT_EQ(animator->currentStateName(), "shown");
  EXPECT_TRUE(log.Contains("state 'missing' could not be found"));
  animator->SetBool("nope", true);
  EXPECT_TRUE(log.Contains("parameter 'nope' does not exist"));
  animator->SetBool("show", true);
  EXPECT_TRUE(log.Contains("parameter 'show' is a trigger, not a bool"));
}

TEST_F(AnimatorFixture, UnscaledTimeRunsWhileTheGameIsPaused) {
  Animator* gameClock = Make("GameClock");
  Animator* realClock = Make("RealClock");
  Time::timeScale = 0;
  Frames(4);
  EXPECT_FLOAT_EQ(gameClock->GetCurrentStateNormalizedTime(), 0.0f);
  // Four frames are 0.5 s of real time in a 2 s loop, or 0.25.
  EXPECT_FLOAT_EQ(realClock->GetCurrentStateNormalizedTime(), 0.25f);
  EXPECT_FLOAT_EQ(realClock->rect().rotation(), -90.0f);

  realClock->SetSpeed(2);
  Frames(8);
  // Eight frames at double speed add 2 s, one whole loop, to 0.25. The normalized time keeps
  // counting rounds while the pose uses only the fraction, so the rotation matches the one before.
  EXPECT_FLOAT_EQ(realClock->GetCurrentStateNormalizedTime(), 1.25f);  // second round of the loop
  EXPECT_FLOAT_EQ(realClock->rect().rotation(), -90.0f);
}

TEST_F(AnimatorFixture, ReEnablingStartsTheDefaultStateWithDefaultParameters) {
  Animator* animator = Make("Panel");
  animator->SetBool("isPressed", true);
  Frames(2);
  ASSERT_EQ(animator->currentStateName(), "pressed");
  animator->gameObject().SetActive(false);
  animator->gameObject().SetActive(true);
  // No frame is stepped after re-enabling: the reset to the default state and parameters happens
  // within SetActive. A bool left true would lead straight back to "pressed" on the next step.
  EXPECT_EQ(animator->currentStateName(), "idle");
  EXPECT_FALSE(animator->GetBool("isPressed"));
}

}  // namespace
