#include "engine/ui/ScreenTransition.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/gfx/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/DrawWorld.h"
#include "engine/ui/Image.h"

namespace engine::ui {
namespace {

using testing::RecordingRenderer;
using testing::UiTest;

class ScreenTransitionTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Child("Background", {0, 0, 1080, 1920})->AddComponent<Image>();
    // Scene 1 holds one full-screen button, so a scene change has a new screen to show.
    world.SetSceneBuilder([this](int, Scene&) {
      Object* canvas = world.CreateObject("Canvas");
      canvas->AddComponent<Canvas>()->SetReferenceResolution({1080, 1920});
      Object* button = canvas->CreateChild("Button");
      button->rect().SetAnchors({0, 0}, {1, 1});
      button->AddComponent<Image>();
      button->AddComponent<Button>()->onClick().AddListener([this] { ++clicks; });
      return true;
    });
  }
  void TearDown() override {
    ScreenTransition::Reset();
    Time::timeScale = 1;
    UiTest::TearDown();
  }
  // A whole frame as the host runs it: input, update, draw, end of frame.
  void DrawnFrame(gfx::Renderer& target) {
    EventSystem::Process(world);
    world.BeginFrame(1.0f / 60);
    world.Update();
    target.BeginFrame(gfx::Color::Black());
    DrawWorld(world, target);
    world.EndFrame();
    target.EndFrame();
    Input::BeginFrame();
  }

  gfx::NullRenderer renderer{1080, 1920};
  int clicks = 0;
};

TEST_F(ScreenTransitionTest, NoFadeBeforeTheFirstScreenIsDrawn) {
  ScreenTransition::Begin();
  world.LoadScene(1);
  world.EndFrame();
  EXPECT_FALSE(ScreenTransition::Running());
  DrawnFrame(renderer);
  EXPECT_EQ(renderer.Stats().texturesCreated, 0u);
}

// Real time, not game time: a paused game still fades, within a quarter of a second.
TEST_F(ScreenTransitionTest, FadesOutWithEaseOutOnRealTimeWhilePaused) {
  DrawnFrame(renderer);
  Time::timeScale = 0;
  const double gameTime = Time::time;
  ScreenTransition::Begin();
  EXPECT_FLOAT_EQ(ScreenTransition::Alpha(), 1.0f);
  std::vector<float> alphas;
  while (ScreenTransition::Running() && alphas.size() < 60) {
    DrawnFrame(renderer);
    alphas.push_back(ScreenTransition::Alpha());
  }
  ASSERT_FALSE(ScreenTransition::Running());
  EXPECT_LE(alphas.size() / 60.0, 0.25);
  for (std::size_t i = 1; i < alphas.size(); ++i) EXPECT_LT(alphas[i], alphas[i - 1]) << "frame " << i;
  // Ease-out: the first half of the time takes away more than half of the old screen.
  EXPECT_LT(alphas[alphas.size() / 2 - 1], 0.5f);
  EXPECT_EQ(Time::time, gameTime);
}

TEST_F(ScreenTransitionTest, ASceneChangeDuringAFadeStartsAgainFromOnePicture) {
  DrawnFrame(renderer);
  ScreenTransition::Begin();
  for (int frame = 0; frame < 6; ++frame) DrawnFrame(renderer);
  ASSERT_LT(ScreenTransition::Alpha(), 0.5f);
  ASSERT_EQ(renderer.Stats().LiveTextures(), 1u);

  world.LoadScene(1);
  DrawnFrame(renderer);  // the scene is replaced at the end of this frame
  EXPECT_FLOAT_EQ(ScreenTransition::Alpha(), 1.0f);
  DrawnFrame(renderer);
  EXPECT_EQ(renderer.Stats().texturesCreated, 2u);
  EXPECT_EQ(renderer.Stats().LiveTextures(), 1u) << "the first picture is let go";

  for (int frame = 0; frame < 15; ++frame) DrawnFrame(renderer);
  EXPECT_FALSE(ScreenTransition::Running());
  EXPECT_EQ(renderer.Stats().LiveTextures(), 0u) << "the picture is let go once the fade is over";
}

TEST_F(ScreenTransitionTest, TouchesReachTheNewScreenAtOnceAndTheFadeIsNoDrawItem) {
  DrawnFrame(renderer);
  world.LoadScene(1);
  DrawnFrame(renderer);
  ASSERT_TRUE(ScreenTransition::Running());
  const std::size_t items = BuildDrawList(world).size();
  Input::PointerDown(At({540, 960}));
  Input::PointerUp(At({540, 960}));
  DrawnFrame(renderer);
  EXPECT_TRUE(ScreenTransition::Running());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(BuildDrawList(world).size(), items);
}

// A frame that cannot be read back fades from the background colour, drawn over everything.
TEST_F(ScreenTransitionTest, WithoutAReadBackTheFadeStartsFromTheBackground) {
  RecordingRenderer recording;
  DrawnFrame(recording);
  ScreenTransition::Begin();
  DrawnFrame(recording);
  ASSERT_FALSE(recording.colors.empty());
  const gfx::Color first = recording.colors.back();
  DrawnFrame(recording);
  const gfx::Color second = recording.colors.back();
  EXPECT_EQ(first.WithAlpha(1), gfx::Color::Black());
  EXPECT_GT(first.a, second.a);
  EXPECT_GT(second.a, 0.0f);
}

}  // namespace
}  // namespace engine::ui
