/*
 * Boots the game at one screen size and walks it through its screens, comparing the pixels of two
 * renderings at each stop. Boot() has to come first, then the steps bring up a screen, and
 * ExpectSameBothWays() calls Draw() once per rendering path. No game frame runs between those two
 * draws, so a difference can come from the renderer alone and not from an animation that moved on.
 */
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

#include "engine/ui/DrawWorld.h"
#include "game/content/GameMode.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

struct RendererScreen {
  int width;
  int height;
};

// googletest finds this by argument-dependent lookup and prints a case as 540x960 instead of its
// raw bytes.
void PrintTo(const RendererScreen& size, std::ostream* out) { *out << size.width << "x" << size.height; }

std::string SizeName(const ::testing::TestParamInfo<RendererScreen>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The renderer's shortcuts must not change a single pixel: each screen is drawn twice from the
// same state, once the plain way and once the fast way, and the frames compared.
class RendererIdentityTest : public LevelPlayFixture, public ::testing::WithParamInterface<RendererScreen> {
 protected:
  // The size goes into the fixture before Start(). A failed assertion leaves just this helper, so
  // the tests ask HasFatalFailure() before they go on.
  void Boot() {
    width_ = GetParam().width;
    height_ = GetParam().height;
    WritePreferences("{\"lang_chosen\": 1, \"language\": \"english\"}");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
  }

  // Leaves the fast paths switched on, whichever way it drew, so the frames the game runs between
  // comparisons use them.
  std::shared_ptr<engine::gfx::Texture> Draw(bool fastPaths) {
    engine::gfx::Renderer& renderer = app_->renderer();
    renderer.SetFastPaths(fastPaths);
    renderer.BeginFrame(engine::gfx::Color::Black());
    engine::ui::DrawWorld(engine::World::Current(), renderer);
    auto frame = renderer.ReadPixels();
    renderer.EndFrame();
    renderer.SetFastPaths(true);
    return frame;
  }

  void ExpectSameBothWays(const std::string& screen) {
    const auto plain = Draw(false);
    const auto fast = Draw(true);
    ASSERT_TRUE(plain && fast) << screen;
    // Equal sizes are required before the loop, which indexes both pixel arrays by the length of
    // the first.
    ASSERT_EQ(plain->Width(), fast->Width());
    ASSERT_EQ(plain->Height(), fast->Height());
    const auto a = plain->RawPixels();
    const auto b = fast->RawPixels();
    int differing = 0;
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // A pixel counts once, by its worst channel: one that is off by 2 in red and 5 in alpha adds
      // 1 to differing and lifts largest to at least 5.
      const int difference = std::max({std::abs(a[i].r - b[i].r), std::abs(a[i].g - b[i].g), std::abs(a[i].b - b[i].b),
                                       std::abs(a[i].a - b[i].a)});
      if (difference == 0) continue;
      ++differing;
      largest = std::max(largest, difference);
    }
    EXPECT_EQ(differing, 0) << screen << ": " << differing << " pixels differ, by up to " << largest;
  }

  void OpenWinScreen(const std::string& continueButton) {
    OpenLevelAt("fruit_veg", 1);
    ClickWord(game::LevelStateController::rightAnswerNoSpaces);
    ASSERT_EQ(Do("until " + continueButton + " 5"), "");
    Frames(60);  // in, the rays turning
  }
};

TEST_P(RendererIdentityTest, MenuCategoriesEveryModeAPopupAndTheWinScreen) {
  Boot();
  if (HasFatalFailure()) return;
  ExpectSameBothWays("menu");
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
  Frames(30);
  ExpectSameBothWays("category list");
  for (game::GameMode mode : {game::GameMode::Default, game::GameMode::Pixel, game::GameMode::Erasure,
                              game::GameMode::Planks, game::GameMode::FourImages}) {
    const auto levels = FirstAndLastLevelsOf(mode);
    ASSERT_FALSE(levels.empty()) << static_cast<int>(mode);
    StoreLevel(levels.front().first, levels.front().second);
    OpenAndWaitForPicture(levels.front().first);
    if (HasFatalFailure()) return;
    Frames(30);
    ExpectSameBothWays("level of mode " + std::to_string(static_cast<int>(mode)));
  }
  ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
  Frames(20);
  ExpectSameBothWays("hints popup");
  // This opens a fruit level afresh, leaving the hints popup and the level beneath it behind.
  OpenWinScreen("Canvas/Popups/WinPopup/Continue");
  ExpectSameBothWays("win screen");
}

TEST_P(RendererIdentityTest, SimplifiedWinScreen) {
  ChangeSettings({{"simplifiedWinPopup", true}});
  Boot();
  if (HasFatalFailure()) return;
  OpenWinScreen("Canvas/Popups/SimpleWinPopup/Panel/Continue");
  ExpectSameBothWays("simplified win screen");
}

// Both sizes have the same 9:16 shape; the second doubles each side and so has four times the
// pixels.
INSTANTIATE_TEST_SUITE_P(Sizes, RendererIdentityTest, ::testing::Values(RendererScreen{540, 960}, RendererScreen{1080, 1920}),
                         SizeName);

}  // namespace
