/*
 * Wins a level that has no picture and checks the win screen that follows, once for each pair of
 * language and screen variant. Settings and preferences are written before the game starts, then
 * the level is opened, its answer is clicked in and the screen is given time to settle. The checks
 * combine the object tree (sprites, world bounds, text) with a screenshot, from which the title's
 * contrast against its real background is measured.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/services/ThemeColor.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

using game::LevelStateController;

struct NoImageWinCase {
  const char* language;
  bool simplified;
  // GoogleTest finds this by argument-dependent lookup and prints the case as, say, "german
  // simplified" instead of raw bytes.
  friend void PrintTo(const NoImageWinCase& c, std::ostream* out) {
    *out << c.language << (c.simplified ? " simplified" : " full");
  }
};

// The win screen of a riddle level without a picture (the last level of fruit_veg), in each shipped
// language, on the full and on the simplified screen.
class NoImageWinScreenTest : public LevelPlayFixture, public ::testing::WithParamInterface<NoImageWinCase> {
 protected:
  // Lowest contrast between `path`'s text colour and the frame drawn behind its box (the label hidden).
  double LowestContrastBehind(const std::string& path) {
    engine::Object* label = Find(path);
    const engine::gfx::Color color = label->GetComponent<engine::ui::Text>()->color();
    const engine::Rect box = engine::ui::Screen::ToScreenRect(label->rect().WorldBounds());
    // Colour and box are read before this. With the label hidden, the screenshot holds only what
    // lies behind it, so the text's own pixels cannot count as background.
    label->SetActive(false);
    const auto shot = root_ / "behind.png";
    EXPECT_EQ(Do("screenshot " + shot.string()), "");
    label->SetActive(true);
    const auto frame = engine::gfx::image::DecodeFile(shot);
    // Zero is below any contrast ratio, so a screenshot that cannot be decoded fails the caller's
    // minimum.
    if (!frame) return 0;
    // 21 is the highest ratio there is, black against white, so any pixel can lower it.
    double lowest = 21;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
        // Rows are counted from the opposite edge in the image: in a frame 960 high, y = 0 reads
        // row 959.
        const engine::gfx::Color32 pixel = frame->GetPixel(x, frame->Height() - 1 - y);
        const engine::gfx::Color behind{pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f};
        lowest = std::min(lowest, static_cast<double>(game::ContrastRatio(color, behind)));
      }
    }
    return lowest;
  }
};

TEST_P(NoImageWinScreenTest, ShowsNoEmptyCardAndAReadableTitleClearOfTheCard) {
  const NoImageWinCase& param = GetParam();
  if (param.simplified) {
    const auto file = CopyResources() / "details" / "settings" / "Game.json";
    // The temporary input stream closes at the end of this statement, before the same file is
    // opened for writing and truncated.
    auto settings = nlohmann::ordered_json::parse(std::ifstream(file));
    settings["simplifiedWinPopup"] = true;
    std::ofstream(file) << settings.dump(1);
  }
  WritePreferences(std::string("{\"lang_chosen\": 1, \"language\": \"") + param.language + "\"}");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenLevelAt("fruit_veg", FirstLevelWithoutPicture("fruit_veg"));
  ASSERT_TRUE(LevelStateController::currentLevel.noImage);
  ClickWord(LevelStateController::rightAnswerNoSpaces);
  const std::string screen = param.simplified ? "Canvas/Popups/SimpleWinPopup/Panel" : "Canvas/Popups/WinPopup";
  ASSERT_EQ(Do("until " + screen + "/Continue 5"), "");
  Frames(40);  // the screen has come in; no firework or rain yet

  // Every image still shown on the card has a picture of its own.
  const std::string card = param.simplified ? screen : screen + "/WinCanvas";
  for (auto* image : Find(card)->GetComponentsInChildren<engine::ui::Image>()) {
    if (image->isActiveAndEnabled()) EXPECT_TRUE(image->sprite()) << "empty image at " << image->gameObject().Path();
  }

  std::vector<std::string> parts = {"Title", "Answer", "Reward", "Continue"};
  parts.push_back(param.simplified ? "WinMan" : "WinCanvas/NoImageBack");
  for (const auto& part : parts) ASSERT_NE(Find(screen + "/" + part), nullptr) << part;
  // Starting j after i compares each pair once and no part with itself: five parts give ten pairs.
  for (size_t i = 0; i < parts.size(); ++i) {
    for (size_t j = i + 1; j < parts.size(); ++j) {
      EXPECT_FALSE(Find(screen + "/" + parts[i])->rect().WorldBounds().Overlaps(Find(screen + "/" + parts[j])->rect().WorldBounds()))
          << parts[i] << " overlaps " << parts[j];
    }
  }
  // 4.5 is the WCAG AA minimum for normal-size text, held here by the worst pixel, not the
  // average.
  EXPECT_GE(LowestContrastBehind(screen + "/Title"), 4.5);
  if (!param.simplified) {
    EXPECT_EQ(TextAt(screen + "/WinCanvas/NoImageBack/Text"), LevelStateController::imageText);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, NoImageWinScreenTest,
                         ::testing::Values(NoImageWinCase{"english", false}, NoImageWinCase{"german", false},
                                           NoImageWinCase{"french", false}, NoImageWinCase{"spanish", false},
                                           NoImageWinCase{"russian", false}, NoImageWinCase{"english", true},
                                           NoImageWinCase{"german", true}, NoImageWinCase{"french", true},
                                           NoImageWinCase{"spanish", true}, NoImageWinCase{"russian", true}),
                         [](const ::testing::TestParamInfo<NoImageWinCase>& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, hence "germanSimplified" and "germanFull".
                           return std::string(info.param.language) + (info.param.simplified ? "Simplified" : "Full");
                         });

}  // namespace
