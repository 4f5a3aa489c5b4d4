#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/modes/ChoseAnAnswerBox.h"
#include "game/modes/ChoseAnAnswerManager.h"
#include "game/services/ThemeColors.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

using game::LevelStateController;

const std::string kBox = "Canvas/Game/ChoseAnAnswerBox";
const std::string kWin = "Canvas/Popups/WinPopup";

struct LossCase {
  const char* language;
  int width, height;
  const char* title;
  friend void PrintTo(const LossCase& c, std::ostream* out) { *out << c.language << " " << c.width << "x" << c.height; }
};

// A variant level answered wrongly with the reward taken (-60), in every language and on a small
// and a large screen: the answers show what was wrong and what was right before the screen comes,
// and the screen reads as a loss, without the win's glow and rays.
class LostLevelTest : public LevelPlayFixture, public ::testing::WithParamInterface<LossCase> {
 protected:
  std::string AnswerPath(size_t i) const { return kBox + "/Answer" + std::to_string(i); }

  size_t RightIndex() const {
    const std::string right = engine::unicode::ToUpper(LevelStateController::currentLevel.rightAnswer);
    const size_t count = FindAny(kBox)->GetComponent<game::ChoseAnAnswerBox>()->buttons.size();
    for (size_t i = 0; i < count; ++i) {
      if (TextAt(AnswerPath(i) + "/Text") == right) return i;
    }
    ADD_FAILURE() << "no button shows " << right;
    return 0;
  }

  std::shared_ptr<engine::gfx::Texture> Shot(const std::string& name) {
    const auto file = root_ / (name + ".png");
    EXPECT_EQ(Do("screenshot " + file.string()), "");
    return engine::gfx::image::DecodeFile(file);
  }

  // The drawn colour at a point of `path`'s box: `across` of the way from its left edge, at mid height.
  static engine::gfx::Color32 PixelIn(const engine::gfx::Texture& frame, engine::Object* object, float across) {
    const engine::Rect box = engine::ui::Screen::ToScreenRect(object->rect().WorldBounds());
    const int x = static_cast<int>(box.x + box.width * across);
    const int y = static_cast<int>(box.y + box.height / 2);
    return frame.GetPixel(x, frame.Height() - 1 - y);
  }

  static double Distance(engine::gfx::Color32 pixel, const engine::gfx::Color& color) {
    const double r = pixel.r / 255.0 - color.r, g = pixel.g / 255.0 - color.g, b = pixel.b / 255.0 - color.b;
    return std::sqrt(r * r + g * g + b * b);
  }
};

TEST_P(LostLevelTest, ShowsTheMistakeThenALossWithoutCelebration) {
  const LossCase& c = GetParam();
  width_ = c.width;
  height_ = c.height;
  ChangeSettings({{"useBets", false}, {"deductCoinsWhenWrong", true}});
  WritePreferences(std::string("{\"lang_chosen\": 1, \"confirmed\": 1, \"language\": \"") + c.language + "\"}");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  Controller().CurrentCategory = Controller().GetCategoryByName("animals");
  engine::World::Current().LoadScene(1);
  ASSERT_EQ(Do("until " + AnswerPath(0) + " 10"), "");
  for (int frame = 0; frame < 600 && !(game::ChoseAnAnswerManager::optionsShowed && !LevelStateController::isPaused); ++frame) {
    Frames(1);
  }
  const size_t right = RightIndex();
  const size_t wrong = right == 0 ? 1 : 0;
  ASSERT_EQ(Do("click " + AnswerPath(wrong)), "");

  // The right answer lights up while the pressed one still shows red, before the screen comes.
  auto* rightMachine = FindAny(AnswerPath(right))->GetComponent<engine::Animator>();
  for (int frame = 0; frame < 600 && rightMachine->currentStateName() != "Right"; ++frame) Frames(1);
  ASSERT_EQ(rightMachine->currentStateName(), "Right");
  Frames(10);  // the green has faded in
  ASSERT_EQ(Find(kWin), nullptr) << "the screen came before the right answer could be seen";
  const auto answers = Shot("answers");
  ASSERT_TRUE(answers);
  // Near the left end of each button, clear of its caption.
  EXPECT_LT(Distance(PixelIn(*answers, Find(AnswerPath(wrong)), 0.06f), game::ThemeColorOf(game::ThemeColorEnum::Negative)), 0.08)
      << "the pressed wrong answer is not red";
  EXPECT_LT(Distance(PixelIn(*answers, Find(AnswerPath(right)), 0.06f), game::ThemeColorOf(game::ThemeColorEnum::Positive)), 0.08)
      << "the right answer is not green";

  ASSERT_EQ(Do("until " + kWin + "/Continue 10"), "");
  EXPECT_LT(LevelStateController::completeLvlCoins, 0);
  Frames(30);  // the screen has come in; the rain starts only after a second
  EXPECT_EQ(TextAt(kWin + "/Title"), c.title);
  const auto screen = Shot("screen");
  ASSERT_TRUE(screen);
  // Beside the picture card, where the win's glow and rays turn, only the plain backdrop shows.
  const engine::gfx::Color backdrop = FindAny(kWin + "/Dim")->GetComponent<engine::ui::Image>()->color();
  engine::Object* card = Find(kWin + "/WinCanvas");
  const engine::Rect cardBox = engine::ui::Screen::ToScreenRect(card->rect().WorldBounds());
  const int y = static_cast<int>(cardBox.y + cardBox.height * 0.8f);
  for (int x : {static_cast<int>(cardBox.x / 2), static_cast<int>(cardBox.x + cardBox.width + (c.width - cardBox.x - cardBox.width) / 2)}) {
    EXPECT_LT(Distance(screen->GetPixel(x, screen->Height() - 1 - y), backdrop), 0.03) << "glow or rays at x " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(
    LanguagesAndScreens, LostLevelTest,
    ::testing::Values(LossCase{"english", 540, 960, "Not this time"}, LossCase{"german", 540, 960, "Diesmal nicht"},
                      LossCase{"french", 540, 960, "Pas cette fois"}, LossCase{"spanish", 540, 960, "Esta vez no"},
                      LossCase{"russian", 540, 960, "Не в этот раз"}, LossCase{"english", 1080, 2340, "Not this time"},
                      LossCase{"german", 1080, 2340, "Diesmal nicht"}, LossCase{"french", 1080, 2340, "Pas cette fois"},
                      LossCase{"spanish", 1080, 2340, "Esta vez no"}, LossCase{"russian", 1080, 2340, "Не в этот раз"}),
    [](const ::testing::TestParamInfo<LossCase>& info) {
      return std::string(info.param.language) + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace

namespace {

// The simple screen reads as a loss too, also in a language file published before the loss had a
// title of its own; a won level keeps the win's title.
class LostLevelSimpleScreenTest : public LevelPlayFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(LostLevelSimpleScreenTest, TitlesTheLossInAnOlderLanguageFile) {
  const bool lose = GetParam();
  ChangeSettings({{"useBets", false}, {"deductCoinsWhenWrong", true}, {"simplifiedWinPopup", true}});
  const auto file = resources_ / "details" / "localizations" / "german.json";
  engine::Json german = ReadJson(file);
  engine::Json kept = engine::Json::array();
  for (const auto& item : german["gameItems"]) {
    if (item["key"] != static_cast<int>(game::LocalizationItemType::level_failed)) kept.push_back(item);
  }
  german["gameItems"] = kept;
  WriteJson(file, german);
  WritePreferences("{\"lang_chosen\": 1, \"confirmed\": 1, \"language\": \"german\"}");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  Controller().CurrentCategory = Controller().GetCategoryByName("animals");
  engine::World::Current().LoadScene(1);
  for (int frame = 0; frame < 600 && !(game::ChoseAnAnswerManager::optionsShowed && !LevelStateController::isPaused); ++frame) {
    Frames(1);
  }
  const std::string right = engine::unicode::ToUpper(LevelStateController::currentLevel.rightAnswer);
  std::string pressed;
  for (int i = 0; i < 4 && pressed.empty(); ++i) {
    const std::string answer = kBox + "/Answer" + std::to_string(i);
    if ((TextAt(answer + "/Text") == right) != lose) pressed = answer;
  }
  ASSERT_EQ(Do("click " + pressed), "");
  ASSERT_EQ(Do("until Canvas/Popups/SimpleWinPopup/Panel/Continue 10"), "");
  Frames(2);
  EXPECT_EQ(TextAt("Canvas/Popups/SimpleWinPopup/Panel/Title"), lose ? "Not this time" : "Level geschafft!");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LostLevelSimpleScreenTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Lost" : "Won"; });

}  // namespace
