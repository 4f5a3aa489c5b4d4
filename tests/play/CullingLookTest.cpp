#include <memory>
#include <ostream>
#include <string>

#include "engine/gfx/Texture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/DrawWorld.h"
#include "engine/ui/Screen.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScreenSize.h"

namespace {

using game::test::ScreenSize;

// The screens that hide a whole other screen under an opaque layer look the same whether what is
// hidden is drawn or not.
class CullingLookFixture : public LevelPlayFixture {
 protected:
  void TearDown() override {
    engine::ui::SetHiddenItemCulling(true);
    LevelPlayFixture::TearDown();
  }

  static size_t HiddenItems() {
    return engine::ui::FirstShownItem(engine::ui::BuildDrawList(engine::World::Current()),
                                      engine::ui::Screen::Viewport());
  }

  // The frame as it stands, drawn again with culling on or off.
  std::shared_ptr<engine::gfx::Texture> Redraw(bool culling) {
    engine::ui::SetHiddenItemCulling(culling);
    engine::gfx::Renderer& renderer = app_->renderer();
    renderer.BeginFrame(engine::gfx::Color::Black());
    engine::ui::DrawWorld(engine::World::Current(), renderer);
    std::shared_ptr<engine::gfx::Texture> frame = renderer.ReadPixels();
    renderer.EndFrame();
    engine::ui::SetHiddenItemCulling(true);
    return frame;
  }

  void ExpectTheSameLook(const std::string& moment) {
    ASSERT_GT(HiddenItems(), 0u) << moment << ": nothing is hidden, so nothing is compared";
    const auto culled = Redraw(true);
    const auto full = Redraw(false);
    ASSERT_TRUE(culled && full);
    ASSERT_EQ(culled->Width(), full->Width());
    ASSERT_EQ(culled->Height(), full->Height());
    const auto a = culled->RawPixels(), b = full->RawPixels();
    size_t differing = 0;
    for (size_t i = 0; i < a.size(); ++i) differing += a[i] == b[i] ? 0 : 1;
    EXPECT_EQ(differing, 0u) << moment << ": pixels that differ of " << a.size();
  }

  // Runs frames until an opaque layer hides something; false when none comes within `frames`.
  bool FramesUntilHidden(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      if (HiddenItems() > 0) return true;
      app_->RunFrame();
    }
    return HiddenItems() > 0;
  }
};

class CullingLookTest : public CullingLookFixture, public ::testing::WithParamInterface<ScreenSize> {};
using WinScreenCullingTest = CullingLookFixture;

// On a small phone and on a tall one (the canvas scaled up and taller than its reference).
TEST_P(CullingLookTest, TheLoadingScreenLooksTheSameWithoutTheMenuUnderIt) {
  width_ = GetParam().width;
  height_ = GetParam().height;
  WritePreferences("{\"lang_chosen\": 1, \"language\": \"english\"}");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(FramesUntilHidden(30)) << "the loading screen never hid the start menu";
  ASSERT_NE(Find("Canvas/LoadingScreen"), nullptr);
  ExpectTheSameLook("the loading screen over the start menu");
}

INSTANTIATE_TEST_SUITE_P(Sizes, CullingLookTest, ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 2340}),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(WinScreenCullingTest, TheWinScreenLooksTheSameWithoutTheLevelUnderIt) {
  WritePreferences("{\"lang_chosen\": 1, \"language\": \"english\"}");
  OpenLevel("fruit_veg");
  ClickWord(game::LevelStateController::rightAnswerNoSpaces);
  // Once the screen has come in, its dim is opaque; the rays go on turning.
  Frames(75);
  ExpectTheSameLook("the win screen over the level");
}

}  // namespace
