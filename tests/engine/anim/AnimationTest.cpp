/*
 * Plays the Animation component's clips on objects built from JSON templates and checks the
 * colours and opacities they produce. The fixture registers the components, supplies the templates
 * by name and steps a world by fixed frames, so each expected value can be worked out from the
 * number of frames. Two templates give just a fadeDuration and rely on the component's own fade
 * clips, and the third brings a looping colour clip.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animation.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RegisterUiComponents.h"

using namespace engine;

namespace {

constexpr float kFrame = 0.125f;

const char* kLetter = R"({"name": "Letter", "components": [{"type": "Image"},
    {"type": "Animation", "fadeDuration": 0.5}]})";
const char* kGroup = R"({"name": "Group", "components": [{"type": "CanvasGroup"}, {"type": "Image"},
    {"type": "Animation", "fadeDuration": 0.5}]})";
const char* kBadge = R"({"name": "Badge", "children": [{"name": "Label", "components": [{"type": "Image"}]}],
  "components": [{"type": "Animation", "clip": "blink", "playAutomatically": true, "updateMode": "unscaledTime",
    "clips": [{"name": "blink", "duration": 1, "loop": true, "tracks": [
      {"path": "Label", "property": "color", "keys": [{"time": 0, "value": "#FF0000"}, {"time": 1, "value": [0, 0, 1, 0]}]}]}]}]})";

struct AnimationFixture : ::testing::Test {
  void SetUp() override {
    ui::RegisterUiComponents();
    RegisterAnimComponents();
    Templates::SetSource([](const std::string& name) -> std::optional<Json> {
      if (name == "Letter") return Json::parse(kLetter);
      if (name == "Group") return Json::parse(kGroup);
      if (name == "Badge") return Json::parse(kBadge);
      return std::nullopt;
    });
  }
  // The template source and the time scale are static and outlive the fixture, so they are put
  // back for the tests that follow.
  void TearDown() override {
    Templates::SetSource({});
    Time::timeScale = 1;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  // Declared before the world, so it is destroyed after it and still captures while the world is
  // torn down.
  testing_support::LogCapture log;
  World world;
};

TEST_F(AnimationFixture, FadeInAndFadeOutDriveTheGraphicsAlpha) {
  Object* letter = Templates::Instantiate("Letter");
  auto* animation = letter->GetComponent<Animation>();
  auto* image = letter->GetComponent<ui::Image>();
  ASSERT_TRUE(animation && image);
  EXPECT_TRUE(animation->HasClip("FadeIn"));
  EXPECT_TRUE(animation->HasClip("FadeOut"));

  image->SetColor({0.3f, 0.4f, 0.5f, 1});
  ASSERT_TRUE(animation->Play("FadeIn"));
  EXPECT_FLOAT_EQ(image->color().a, 0);  // posed at once: no frame at full opacity
  // Two frames are 0.25 s, half of the 0.5 s fade, hence an alpha of 0.5. Two more complete it,
  // and the clip stops by itself.
  Frames(2);
  EXPECT_FLOAT_EQ(image->color().a, 0.5f);
  EXPECT_FLOAT_EQ(image->color().r, 0.3f);  // only the alpha is animated
  EXPECT_TRUE(animation->IsPlaying("FadeIn"));
  Frames(2);
  EXPECT_FLOAT_EQ(image->color().a, 1);
  EXPECT_FALSE(animation->isPlaying());

  animation->Play("FadeOut");
  Frames(1);
  EXPECT_FLOAT_EQ(image->color().a, 0.75f);
  animation->Stop();
  Frames(2);
  // One frame took the fade a quarter of the way, from 1 to 0.75. Stop leaves that pose in place
  // and does not restore the starting alpha.
  EXPECT_FLOAT_EQ(image->color().a, 0.75f);

  EXPECT_FALSE(animation->Play("Wobble"));
  EXPECT_TRUE(log.Contains("no clip 'Wobble'"));
}

TEST_F(AnimationFixture, AGroupOpacityIsAnimatedInPlaceOfTheGraphic) {
  Object* group = Templates::Instantiate("Group");
  group->GetComponent<Animation>()->Play("FadeOut");
  // 0.375 s of 0.5 s leaves a quarter of the opacity. It goes to the group, and the image keeps
  // its own alpha of 1.
  Frames(3);
  EXPECT_FLOAT_EQ(group->GetComponent<ui::CanvasGroup>()->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(group->GetComponent<ui::Image>()->color().a, 1);
}

TEST_F(AnimationFixture, TemplateClipsPlayAutomaticallyOnRealTime) {
  Object* badge = Templates::Instantiate("Badge");
  auto* label = badge->Find("Label")->GetComponent<ui::Image>();
  EXPECT_TRUE(badge->GetComponent<Animation>()->IsPlaying("blink"));
  EXPECT_EQ(label->color(), gfx::Color(1, 0, 0, 1));
  Time::timeScale = 0;
  Frames(2);
  // A quarter of the way from opaque red to transparent blue: red 0.75, blue 0.25, alpha 0.75. The
  // clip advanced with the time scale at 0 because the template asks for unscaled time.
  EXPECT_EQ(label->color(), gfx::Color(0.75f, 0, 0.25f, 0.75f));
  Frames(8);  // looped round once
  EXPECT_EQ(label->color(), gfx::Color(0.75f, 0, 0.25f, 0.75f));
  EXPECT_FALSE(log.Contains("Animation"));
  EXPECT_FALSE(log.Contains("animation of"));
}

}  // namespace
