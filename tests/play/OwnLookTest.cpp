#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Templates.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/content/SubCategory.h"
#include "game/services/ThemeColor.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

namespace fs = std::filesystem;
using engine::gfx::Color32;

constexpr const char* kWordmark = "Canvas/Menu/Buttons/Wordmark";
constexpr const char* kPattern = "Canvas/Background/Pattern";

// The menu's and the level screen's look as the player sees it: drawn pixels, read back from
// headless screenshots.
class OwnLookTest : public LevelPlayFixture {
 protected:
  void BootToMenu() {
    WritePreferences("{\"lang_chosen\": 1, \"language\": \"english\"}");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    Frames(30);
  }

  // The screen as drawn now, bottom row first (as the screen rects count).
  std::shared_ptr<engine::gfx::Texture> Shot() {
    const fs::path file = root_ / ("shot" + std::to_string(shots_++) + ".png");
    EXPECT_EQ(Do("screenshot " + file.string()), "");
    return engine::gfx::image::DecodeFile(file);
  }

  // The pixels of `path`'s box in `shot`.
  std::vector<Color32> PixelsOf(const engine::gfx::Texture& shot, const std::string& path) {
    const engine::Rect box = engine::ui::Screen::ToScreenRect(Find(path)->rect().WorldBounds());
    std::vector<Color32> pixels;
    for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(shot.Height(), static_cast<int>(box.y + box.height)); ++y) {
      for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(shot.Width(), static_cast<int>(box.x + box.width)); ++x) {
        pixels.push_back(shot.GetPixel(x, shot.Height() - 1 - y));
      }
    }
    return pixels;
  }

  // Whether a pixel within `tolerance` of `hex` (0xRRGGBB) is among `pixels`.
  static bool Shows(const std::vector<Color32>& pixels, unsigned hex, int tolerance = 12) {
    const int r = (hex >> 16) & 0xFF, g = (hex >> 8) & 0xFF, b = hex & 0xFF;
    return std::any_of(pixels.begin(), pixels.end(), [&](const Color32& p) {
      return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
    });
  }

  // Draws the screen with `covering` hidden for the one frame.
  std::shared_ptr<engine::gfx::Texture> ShotWithout(const std::vector<engine::Object*>& covering) {
    std::vector<engine::Object*> hidden;
    for (engine::Object* object : covering) {
      if (object->activeSelf()) hidden.push_back(object);
    }
    for (engine::Object* object : hidden) object->SetActive(false);
    Frames(1);
    auto shot = Shot();
    for (engine::Object* object : hidden) object->SetActive(true);
    return shot;
  }
  // The level screen's background alone: everything else on the canvas hidden.
  std::shared_ptr<engine::gfx::Texture> LevelBackground() {
    std::vector<engine::Object*> covering;
    for (const auto& child : Find("Canvas")->children()) {
      if (child->name() != "Background") covering.push_back(child.get());
    }
    return ShotWithout(covering);
  }
  // The category tree's background alone: the panel's header and list hidden, the panel itself kept
  // (hiding it would take the tree back to its root).
  std::shared_ptr<engine::gfx::Texture> TreeBackground() {
    std::vector<engine::Object*> covering = {Find("Canvas/Menu/Categories/Header"), Find("Canvas/Menu/Categories/List")};
    for (const auto& child : Find("Canvas")->children()) {
      if (child->name() != "Background" && child->name() != "Menu") covering.push_back(child.get());
    }
    return ShotWithout(covering);
  }

  static double LowestContrast(const engine::gfx::Texture& shot, const engine::gfx::Color& text) {
    double lowest = 21;
    std::set<std::tuple<int, int, int>> seen;
    for (int y = 0; y < shot.Height(); ++y) {
      for (int x = 0; x < shot.Width(); ++x) {
        const Color32 p = shot.GetPixel(x, y);
        if (!seen.insert({p.r, p.g, p.b}).second) continue;
        lowest = std::min(lowest, static_cast<double>(game::ContrastRatio(text, {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f})));
      }
    }
    return lowest;
  }

  static size_t Colours(const engine::gfx::Texture& shot) {
    std::set<std::tuple<int, int, int>> seen;
    for (int y = 0; y < shot.Height(); ++y) {
      for (int x = 0; x < shot.Width(); ++x) {
        const Color32 p = shot.GetPixel(x, y);
        seen.insert({p.r, p.g, p.b});
      }
    }
    return seen.size();
  }

  static bool Same(const engine::gfx::Texture& a, const engine::gfx::Texture& b) {
    return a.Width() == b.Width() && a.Height() == b.Height() &&
           a.GetPixels(0, 0, a.Width(), a.Height()) == b.GetPixels(0, 0, b.Width(), b.Height());
  }

  int shots_ = 0;
};

TEST_F(OwnLookTest, TheMenuShowsItsWordmarkAboveTheButtons) {
  BootToMenu();
  const auto shot = Shot();
  ASSERT_NE(Find(kWordmark), nullptr);
  const std::vector<Color32> mark = PixelsOf(*shot, kWordmark);
  // The eye's white, its amber iris and dark pupil, and the name in Primary blue, all drawn there.
  EXPECT_TRUE(Shows(mark, 0xFFFFFF)) << "no white of the eye";
  EXPECT_TRUE(Shows(mark, 0xFFB300)) << "no amber iris";
  EXPECT_TRUE(Shows(mark, 0x263238)) << "no pupil";
  EXPECT_TRUE(Shows(mark, 0x3949AB)) << "no name in Primary";
  // Canvas space counts upwards.
  EXPECT_GT(Find(kWordmark)->rect().WorldBounds().min().y, Find("Canvas/Menu/Buttons/Column/Play")->rect().WorldBounds().max().y)
      << "the wordmark stands above the first button";
}

// With every optional entry shown (the daily puzzle's among them), the stacked buttons fit between
// the wordmark and the bottom row on the shortest phone screen; all but the taller Play are of one size.
TEST_F(OwnLookTest, TheMenuColumnFitsEveryEntryInOneStyle) {
  width_ = 540;
  height_ = 960;
  ChangeSettings({{"aboutButton", true}, {"isMoreGamesEnabled", true}});
  BootToMenu();
  engine::Object* column = Find("Canvas/Menu/Buttons/Column");
  ASSERT_NE(column, nullptr);
  const engine::Rect wordmark = Find(kWordmark)->rect().WorldBounds();
  const engine::Rect bottom = Find("Canvas/Menu/Buttons/Bottom")->rect().WorldBounds();
  const engine::Rect about = Find("Canvas/Menu/Buttons/Column/About")->rect().WorldBounds();
  std::vector<std::string> shown;
  for (const auto& child : column->children()) {
    if (!child->activeSelf()) continue;
    shown.push_back(child->name());
    const engine::Rect button = child->rect().WorldBounds();
    EXPECT_LT(button.max().y, wordmark.min().y) << child->name() << " reaches the wordmark";
    EXPECT_GT(button.min().y, bottom.max().y) << child->name() << " reaches the bottom row";
    if (child->name() == "Play") continue;
    EXPECT_NEAR(button.max().x - button.min().x, about.max().x - about.min().x, 0.5) << child->name();
    EXPECT_NEAR(button.max().y - button.min().y, about.max().y - about.min().y, 0.5) << child->name();
  }
  EXPECT_EQ(shown.size(), 5u);
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Daily"), shown.end()) << "the daily puzzle's entry is in the column";
}

// Titles and buttons are drawn in the rounded display face: set in it they look as shipped, set in
// DejaVu they look otherwise.
TEST_F(OwnLookTest, TitlesAndButtonsAreDrawnInTheDisplayFace) {
  auto drawnIn = [&](const std::string& path, const char* font) {
    auto* text = Find(path)->GetComponent<engine::ui::Text>();
    const std::string shipped = text->font();
    if (font) text->SetFont(font);
    Frames(1);
    const auto shot = Shot();
    text->SetFont(shipped);
    return PixelsOf(*shot, path);
  };
  auto expectDisplayFace = [&](const std::vector<std::string>& labels) {
    for (const auto& path : labels) {
      const auto shipped = drawnIn(path, nullptr);
      EXPECT_EQ(shipped, drawnIn(path, "Jura-Bold.otf")) << path;
      EXPECT_NE(shipped, drawnIn(path, "DejaVuSans-Bold")) << path;
    }
  };
  BootToMenu();
  expectDisplayFace({"Canvas/Menu/Buttons/Column/Play/Text", "Canvas/Menu/Buttons/Column/Exit/Text"});
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
  Frames(30);
  expectDisplayFace({"Canvas/Menu/Categories/Header/Title", std::string(kButtons) + "/CategoryButton[0]/Name/Text"});
}

// Each subcategory's levels are played over its own pattern, which leaves dark text readable.
TEST_F(OwnLookTest, EachSubcategoryPlaysOverItsOwnReadablePattern) {
  BootToMenu();
  const std::vector<game::SubCategory> subcategories = *Controller().SubCategories;
  ASSERT_GE(subcategories.size(), 2u);
  const engine::gfx::Color darkText = Controller().GetColor(game::ThemeColorEnum::DarkText);
  std::vector<std::shared_ptr<engine::gfx::Texture>> backgrounds;
  for (const game::SubCategory& subcategory : subcategories) {
    ASSERT_FALSE(subcategory.subcategories.empty()) << subcategory.name;
    OpenAndWaitForPicture(subcategory.subcategories.front());
    const auto shot = LevelBackground();
    EXPECT_GT(Colours(*shot), 2u) << subcategory.name << " shows no pattern";
    EXPECT_GE(LowestContrast(*shot, darkText), 4.5) << subcategory.name;
    for (size_t other = 0; other < backgrounds.size(); ++other) {
      EXPECT_FALSE(Same(*shot, *backgrounds[other])) << subcategory.name << " looks like " << subcategories[other].name;
    }
    backgrounds.push_back(shot);
  }
}

// The category tree shows the plain background at its root and the open subcategory's pattern inside it.
TEST_F(OwnLookTest, TheCategoryTreeShowsThePatternOfTheOpenSubcategory) {
  BootToMenu();
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
  Frames(30);
  const auto root = TreeBackground();
  EXPECT_EQ(Colours(*root), 1u) << "the root shows a pattern";
  const engine::gfx::Color darkText = Controller().GetColor(game::ThemeColorEnum::DarkText);
  // The first two subcategories are open from the start.
  for (int index : {0, 1}) {
    ASSERT_EQ(Do("click " + std::string(kButtons) + "/CategoryButton[" + std::to_string(index) + "]"), "");
    Frames(30);
    const auto inside = TreeBackground();
    EXPECT_GT(Colours(*inside), 2u) << "subcategory " << index;
    EXPECT_GE(LowestContrast(*inside, darkText), 4.5) << "subcategory " << index;
    ASSERT_EQ(Do("click Canvas/Menu/Categories/Header/Back"), "");
    Frames(30);
    EXPECT_TRUE(Same(*TreeBackground(), *root)) << "back at the root after subcategory " << index;
  }
}

// A subcategory without a pattern (a store that has none) shows the plain background, quietly.
TEST_F(OwnLookTest, ASubcategoryWithoutAPatternShowsThePlainBackground) {
  const fs::path resources = CopyResources();
  for (const auto& entry : fs::directory_iterator(resources / "content")) {
    fs::remove(entry.path() / "background.png");
  }
  BootToMenu();
  const std::vector<game::SubCategory> subcategories = *Controller().SubCategories;
  ASSERT_FALSE(subcategories.empty());
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
  Frames(30);
  ASSERT_EQ(Do("click " + std::string(kButtons) + "/CategoryButton[0]"), "");
  Frames(30);
  ASSERT_NE(Find(kPattern), nullptr);
  EXPECT_FALSE(Find(kPattern)->GetComponent<engine::ui::Image>()->enabled());
  EXPECT_EQ(Colours(*TreeBackground()), 1u);

  OpenAndWaitForPicture(subcategories.front().subcategories.front());
  ASSERT_NE(Find(kPattern), nullptr);
  EXPECT_FALSE(Find(kPattern)->GetComponent<engine::ui::Image>()->enabled());
  EXPECT_EQ(Colours(*LevelBackground()), 1u);
}

}  // namespace
