#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/gfx/Texture.h"
#include "engine/ui/ScreenTransition.h"
#include "tests/play/PlayFixture.h"

namespace {

using engine::gfx::Color32;
using engine::gfx::Texture;

class ScreenFadeTest : public PlayFixture {
 protected:
  // The frame drawn last; the headless target keeps it after it is shown.
  std::shared_ptr<Texture> Screen() { return app_->renderer().ReadPixels(); }
};

int Channel(Color32 c, int i) { return i == 0 ? c.r : i == 1 ? c.g : c.b; }

// The menu's buttons give way to the category list through a blend of the two, and the list
// stands alone once the fade is over.
TEST_F(ScreenFadeTest, PlayBlendsTheMenuIntoTheCategoriesThenShowsThemAlone) {
  ASSERT_TRUE(Start());
  engine::Preferences::SetInt("lang_chosen", 1);
  ASSERT_TRUE(BootToEnd());
  Frames(30);
  const std::shared_ptr<Texture> menu = Screen();

  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
  ASSERT_TRUE(engine::ui::ScreenTransition::Running());
  Frames(5);
  const std::shared_ptr<Texture> blend = Screen();
  Frames(10);  // 0.25 s after the click
  ASSERT_FALSE(engine::ui::ScreenTransition::Running());
  const std::shared_ptr<Texture> categories = Screen();
  Frames(6);
  const std::shared_ptr<Texture> later = Screen();

  // Where the two screens differ clearly, the blend lies between them.
  int differing = 0, between = 0;
  const auto& from = menu->RawPixels();
  const auto& mid = blend->RawPixels();
  const auto& to = categories->RawPixels();
  for (std::size_t i = 0; i < from.size(); i += 7) {
    for (int c = 0; c < 3; ++c) {
      const int a = Channel(from[i], c), b = Channel(mid[i], c), z = Channel(to[i], c);
      if (std::abs(a - z) < 80) continue;
      ++differing;
      const int low = std::min(a, z), high = std::max(a, z);
      between += b > low + 10 && b < high - 10;
    }
  }
  ASSERT_GT(differing, 1000) << "the menu and the category list look alike";
  EXPECT_GT(between, differing * 9 / 10) << between << " of " << differing << " channels are blended";
  EXPECT_TRUE(std::equal(to.begin(), to.end(), later->RawPixels().begin()))
      << "nothing of the menu is left once the fade is over";
}

}  // namespace
