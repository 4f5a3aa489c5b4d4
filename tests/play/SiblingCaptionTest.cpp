#include <string>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/ui/Text.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

struct CaptionCase {
  const char* language;
  int width, height;
  friend void PrintTo(const CaptionCase& c, std::ostream* out) { *out << c.language << " " << c.width << "x" << c.height; }
};

// Buttons side by side whose captions shrink to fit are drawn at one size, in every language and
// on small and large screens: the category cards' names and the hint panel's three hints.
class SiblingCaptionTest : public LevelPlayFixture, public ::testing::WithParamInterface<CaptionCase> {
 protected:
  // Height of each shown caption's drawn texture (one line each: the height follows the size drawn).
  std::vector<std::pair<std::string, int>> DrawnHeights(const std::string& parent, const std::string& caption) {
    std::vector<std::pair<std::string, int>> heights;
    for (const auto& child : Find(parent)->children()) {
      if (!child->activeSelf() || child->IsDestroyPending()) continue;
      engine::Object* label = child->Find(caption);
      auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
      if (!text || text->text().empty()) continue;
      EXPECT_NE(text->texture(), nullptr) << text->text() << " was never drawn";
      heights.emplace_back(text->text(), text->texture() ? text->texture()->Height() : 0);
    }
    return heights;
  }

  // Looks are taken only when GLIMPSE_SHOTS names a folder.
  void Look(const std::string& screen) {
    const std::string dir = ShotOption("GLIMPSE_SHOTS");
    if (dir.empty()) return;
    const CaptionCase& c = GetParam();
    Frames(60);  // the screen change has faded out
    Do("screenshot " + dir + "/captions-" + screen + "-" + c.language + std::to_string(c.width) + ".png");
  }

  void ExpectOneSize(const std::string& parent, const std::string& caption, size_t atLeast) {
    const auto heights = DrawnHeights(parent, caption);
    ASSERT_GE(heights.size(), atLeast) << parent;
    for (const auto& [text, height] : heights) {
      EXPECT_EQ(height, heights.front().second) << "\"" << text << "\" beside \"" << heights.front().first << "\"";
    }
  }
};

TEST_P(SiblingCaptionTest, SiblingButtonsShareOneCaptionSize) {
  const CaptionCase& c = GetParam();
  width_ = c.width;
  height_ = c.height;
  WritePreferences(std::string("{\"lang_chosen\": 1, \"confirmed\": 1, \"language\": \"") + c.language + "\"}");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
  Frames(3);
  ExpectOneSize(kButtons, "Name/Text", 2);
  Look("topics");
  // One level down, the categories of the first topic.
  ASSERT_EQ(Do(std::string("click ") + kButtons + "/CategoryButton[0]"), "");
  Frames(3);
  ExpectOneSize(kButtons, "Name/Text", 2);
  Look("categories");

  OpenLevelAfterBoot("fruit_veg");
  ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
  ASSERT_EQ(Do("until Canvas/Popups/HintsPopup/Buttons/Solve 5"), "");
  Frames(2);
  ExpectOneSize("Canvas/Popups/HintsPopup/Buttons", "Text", 3);
  Look("hints");
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndScreens, SiblingCaptionTest,
    ::testing::Values(CaptionCase{"english", 540, 960}, CaptionCase{"german", 540, 960}, CaptionCase{"french", 540, 960},
                      CaptionCase{"spanish", 540, 960}, CaptionCase{"russian", 540, 960},
                      CaptionCase{"english", 1080, 2340}, CaptionCase{"german", 1080, 2340},
                      CaptionCase{"french", 1080, 2340}, CaptionCase{"spanish", 1080, 2340},
                      CaptionCase{"russian", 1080, 2340}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) {
      return std::string(info.param.language) + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
