// A start at a landscape size shows the portrait screens letterboxed, as a window dragged wider
// does: the level is whole on screen and plays.

#include <memory>
#include <string>

#include "engine/gfx/Texture.h"
#include "engine/ui/Screen.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

using engine::gfx::Color32;

class LandscapeStartTest : public LevelPlayFixture {
 protected:
  // Whether every pixel of column `x` of the last frame is black.
  static bool BlackColumn(const engine::gfx::Texture& frame, int x) {
    for (int y = 0; y < frame.Height(); ++y) {
      const Color32 pixel = frame.GetPixel(x, y);
      if (pixel.r != 0 || pixel.g != 0 || pixel.b != 0) return false;
    }
    return true;
  }
};

TEST_F(LandscapeStartTest, TheLevelIsLetterboxedWholeAndPlays) {
  width_ = 1280;
  height_ = 720;
  OpenLevel("fruit_veg");
  const engine::Rect viewport = engine::ui::Screen::Viewport();
  EXPECT_NEAR(viewport.width / viewport.height, 540.0f / 960.0f, 0.01f);
  EXPECT_FLOAT_EQ(viewport.height, 720.0f);

  // The board's letters lie inside the picture the player sees.
  const auto& letters = Screen()->Letters();
  ASSERT_FALSE(letters.empty());
  for (size_t i = 0; i < letters.size(); ++i) {
    const std::string path = "Canvas/Game/Letters/Letter[" + std::to_string(i) + "]";
    const engine::Object* letter = Find(path);
    ASSERT_NE(letter, nullptr) << path;
    const engine::Rect drawn = engine::ui::Screen::ToScreenRect(letter->rect().WorldBounds());
    EXPECT_TRUE(viewport.Contains(drawn.min()) && viewport.Contains(drawn.max()))
        << path << " at (" << drawn.x << ", " << drawn.y << ") " << drawn.width << " x " << drawn.height;
  }

  // Drawn: black bars at both sides, the game between them.
  const std::shared_ptr<engine::gfx::Texture> frame = app_->renderer().ReadPixels();
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->Width(), 1280);
  const int left = static_cast<int>(viewport.x);
  const int right = static_cast<int>(viewport.x + viewport.width);
  EXPECT_TRUE(BlackColumn(*frame, 0));
  EXPECT_TRUE(BlackColumn(*frame, left - 2));
  EXPECT_TRUE(BlackColumn(*frame, right + 1));
  EXPECT_TRUE(BlackColumn(*frame, 1279));
  EXPECT_FALSE(BlackColumn(*frame, 640));

  ClickWord(RightAnswer());
  Frames(2);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
}

}  // namespace
