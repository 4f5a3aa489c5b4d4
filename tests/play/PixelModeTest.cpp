#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/modes/ChoseAnAnswerManager.h"
#include "game/menus/ZoomImage.h"
#include "game/modes/PixelManager.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

constexpr const char* kCounter = "Canvas/Game/TopMenu/Coins/Counter";

// Plays pixel levels: the picture behind its grid of cells, sharpened through the game action.
class PixelModeTest : public LevelPlayFixture {
 protected:
  // Stores `folder` at `level` with `openedPictures` steps bought, opens it and waits for the picture.
  void OpenPixelLevel(const std::string& folder, int level, int openedPictures) {
    StoreLevel(folder, level, [&](game::LevelInfo& progress) { progress.openedPictures = openedPictures; });
    OpenAndWaitForPicture(folder);
  }

  static int Price() { return game::LevelStateController::GetHintPrice(game::Hint::pixelate); }

  game::PixelManager* Pixel() const {
    engine::Object* picture = Find("Canvas/Game/Task/Card/TaskImage");
    return picture ? picture->GetComponent<game::PixelManager>() : nullptr;
  }

  // The cells a side the picture is drawn with; the same both ways.
  int Grid() const {
    const auto& material = Pixel()->pixelMaterial;
    EXPECT_EQ(Screen()->taskImage->material(), material) << "the picture is drawn without the pixel material";
    EXPECT_EQ(material->PixelCellsAcross(), material->PixelCellsDown());
    return material->PixelCellsAcross();
  }

  engine::ui::Button* Action() const { return Find(kAction)->GetComponent<engine::ui::Button>(); }

  // Presses the game action and runs frames until the step has been counted; the grids shown on
  // the way, for checks of the animation. Fails when the step never ends.
  std::vector<int> BuyStep() {
    const int before = Pixel()->openedPics;
    const int coins = Controller().Coins;
    EXPECT_EQ(Do(std::string("click ") + kAction), "");
    EXPECT_FALSE(Action()->interactable()) << "the action stays pressable during the step";
    std::vector<int> grids;
    for (int frame = 0; frame < 240 && Pixel()->openedPics == before; ++frame) {
      EXPECT_EQ(Controller().Coins, coins) << "charged before the animation ended";
      grids.push_back(Grid());
      Frames(1);
    }
    EXPECT_EQ(Pixel()->openedPics, before + 1) << "the step never ended";
    return grids;
  }

  // Presses the game action and lets a whole step's time pass; checks nothing was bought.
  void ExpectPressChangesNothing() {
    const int grid = Grid();
    const int coins = Controller().Coins;
    const int opened = Pixel()->openedPics;
    const int recorded = game::LevelStateController::GetCurrentState().openedPictures;
    Do(std::string("click ") + kAction);
    Frames(90);
    EXPECT_EQ(Grid(), grid);
    EXPECT_EQ(Controller().Coins, coins);
    EXPECT_EQ(Pixel()->openedPics, opened);
    EXPECT_EQ(game::LevelStateController::GetCurrentState().openedPictures, recorded);
  }
};

TEST_F(PixelModeTest, ABoughtStepSharpensThePictureChargesAtItsEndAndIsThereAfterARestart) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenPixelLevel("sea_life", 1, 0);
  ASSERT_NE(Find(kGameActions), nullptr) << "the game action is not shown";
  ASSERT_NE(Screen()->pixelateBtn, nullptr);
  EXPECT_EQ(Screen()->gameActionIcon->GetComponent<engine::ui::Image>()->sprite(), Screen()->pixelateBtn);
  EXPECT_EQ(TextAt(kPrice), std::to_string(Price()));
  EXPECT_EQ(Grid(), Controller().PixelateFirst());
  ASSERT_GT(Price(), 0);
  const int coins = Controller().Coins;

  const std::vector<int> grids = BuyStep();
  // The grid shudders nine cells coarser (one cell at the coarsest), then sharpens to the next setting.
  int coarsest = grids.front();
  for (int grid : grids) coarsest = std::min(coarsest, grid);
  EXPECT_EQ(coarsest, std::max(Controller().PixelateFirst() - 9, 1));
  EXPECT_EQ(Grid(), Controller().PixelateSecond());
  EXPECT_EQ(Controller().Coins, coins - Price());
  EXPECT_EQ(TextAt(kCounter), std::to_string(coins - Price()));
  EXPECT_TRUE(Action()->interactable());
  EXPECT_EQ(game::LevelStateController::GetCurrentState().openedPictures, 1);
  // Zooming must not show the picture sharper than the level does.
  ASSERT_EQ(Do("click Canvas/Game/Task/Card/TaskImage"), "");
  Frames(1);
  auto* zoom = engine::World::Current().FindObjectOfType<game::ZoomImage>();
  ASSERT_NE(zoom, nullptr) << "the picture did not open zoomed";
  EXPECT_EQ(zoom->image->material(), Pixel()->pixelMaterial);
  engine::World::Current().Destroy(&zoom->gameObject());
  Frames(1);

  ASSERT_TRUE(Restart());
  EXPECT_EQ(SavedRecord("sea_life")["openedPictures"], 1);
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(Controller().Coins, coins - Price());
  OpenAndWaitForPicture("sea_life");
  EXPECT_EQ(Pixel()->openedPics, 1);
  EXPECT_EQ(Grid(), Controller().PixelateSecond());
}

struct ResumeCase {
  const char* name;
  int openedPictures;  // as the save holds it
  int startIndex;  // of the four grids: first, second, third, final
  int stepsLeft;
};

void PrintTo(const ResumeCase& c, std::ostream* os) { *os << c.name << " (" << c.openedPictures << " bought)"; }

const ResumeCase kResumeCases[] = {
    {"OneStepLeft", 2, 2, 1},
    {"FinalImage", 3, 3, 0},
    {"MoreStepsThanThereAre", 9, 3, 0},
};

class PixelResumeTest : public PixelModeTest, public ::testing::WithParamInterface<ResumeCase> {};

// A resumed level shows the sharpness bought before and sells only the steps that are left; then
// the action stays off and a press buys nothing.
TEST_P(PixelResumeTest, StartsAtTheBoughtSharpnessAndSellsOnlyTheStepsLeft) {
  const ResumeCase& c = GetParam();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenPixelLevel("tools", 1, c.openedPictures);
  const int grids[] = {Controller().PixelateFirst(), Controller().PixelateSecond(), Controller().PixelateThird(),
                       Controller().FinalImage()};
  EXPECT_EQ(Grid(), grids[c.startIndex]);
  EXPECT_EQ(Action()->interactable(), c.stepsLeft > 0);
  const int coins = Controller().Coins;
  for (int step = 0; step < c.stepsLeft; ++step) BuyStep();
  EXPECT_EQ(Grid(), Controller().FinalImage());
  EXPECT_EQ(Controller().Coins, coins - c.stepsLeft * Price());
  EXPECT_FALSE(Action()->interactable());
  ExpectPressChangesNothing();
}

INSTANTIATE_TEST_SUITE_P(Saves, PixelResumeTest, ::testing::ValuesIn(kResumeCases),
                         [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

struct CoinsCase {
  const char* name;
  int coinsAbovePrice;
  bool bought;
};

void PrintTo(const CoinsCase& c, std::ostream* os) { *os << c.name; }

const CoinsCase kCoinsCases[] = {
    {"OneCoinShort", -1, false},
    {"JustEnough", 0, true},
};

class PixelCoinsTest : public PixelModeTest, public ::testing::WithParamInterface<CoinsCase> {};

// The price is tested before anything moves: short of it the counter flashes and nothing changes.
TEST_P(PixelCoinsTest, AStepIsSoldOnlyToWhoCanPayForIt) {
  const CoinsCase& c = GetParam();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenPixelLevel("sea_life", 1, 0);
  Controller().EarnCoins(Price() + c.coinsAbovePrice - Controller().Coins, false);
  if (c.bought) {
    BuyStep();
    EXPECT_EQ(Controller().Coins, 0);
    EXPECT_EQ(Grid(), Controller().PixelateSecond());
    return;
  }
  ExpectPressChangesNothing();
  EXPECT_TRUE(Action()->interactable());
}

INSTANTIATE_TEST_SUITE_P(Balances, PixelCoinsTest, ::testing::ValuesIn(kCoinsCases),
                         [](const ::testing::TestParamInfo<CoinsCase>& info) { return std::string(info.param.name); });

TEST_F(PixelModeTest, APressBeforeThePictureHasComeInDoesNothing) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  Controller().CurrentCategory = Controller().GetCategoryByName("sea_life");
  engine::World::Current().LoadScene(1);
  // The picture is carried in from the side; press once it is in place and still coming in.
  auto inPlace = [this] {
    engine::Object* card = Find("Canvas/Game/Task/Card");
    auto* animator = card ? card->GetComponent<engine::Animator>() : nullptr;
    return Find(kGameActions) && animator && animator->IsCurrentState("hand") && card->rect().anchoredPosition().x < 1;
  };
  for (int frame = 0; frame < 120 && !inPlace(); ++frame) Frames(1);
  ASSERT_NE(Find(kGameActions), nullptr);
  ASSERT_FALSE(Screen()->IsImageReady());
  int presses = 0;
  Action()->onClick().AddListener([&presses] { ++presses; });
  ASSERT_EQ(Do(std::string("click ") + kAction), "");
  ASSERT_EQ(presses, 1) << "the press never reached the action";
  EXPECT_TRUE(Action()->interactable());
  const int coins = Controller().Coins;
  Frames(150);
  ASSERT_TRUE(Screen()->IsImageReady());
  EXPECT_EQ(Grid(), Controller().PixelateFirst());
  EXPECT_EQ(Controller().Coins, coins);
  EXPECT_EQ(Pixel()->openedPics, 0);
  EXPECT_TRUE(Action()->interactable());
}

// A level solved while its picture sharpens has moved on: the step is neither paid for nor
// carried over to the next level.
TEST_F(PixelModeTest, SolvingTheLevelDuringAStepNeitherChargesNorCarriesItOver) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenPixelLevel("sea_life", 1, 0);
  WaitUntilPlayable();
  const int coins = Controller().Coins;
  const int reward = game::LevelStateController::completeLvlCoins;
  ASSERT_EQ(Do(std::string("click ") + kAction), "");
  Type(game::LevelStateController::rightAnswerNoSpaces);
  Frames(1);
  ASSERT_TRUE(game::LevelFrontendController::levelCompleted);
  ASSERT_FALSE(Action()->interactable()) << "the step ended before the level was solved";
  Frames(120);
  EXPECT_EQ(Controller().Coins, coins + reward);
  EXPECT_EQ(game::LevelStateController::GetCurrentState().openedPictures, 0);
}

// With bets, the picture waits for the stake: a press does nothing until the answers are out.
TEST_F(PixelModeTest, OnABetLevelThePictureSharpensOnlyOnceTheAnswersAreShown) {
  ChangeSettings({{"useBets", true}});
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenPixelLevel("meals", 1, 0);
  ASSERT_EQ(Do("until Canvas/Game/BetBox/Confirm 5"), "");
  ExpectPressChangesNothing();

  ASSERT_EQ(Do("click Canvas/Game/BetBox/Bets/Bet0"), "");
  ASSERT_EQ(Do("click Canvas/Game/BetBox/Confirm"), "");
  for (int frame = 0; frame < 180 && !game::ChoseAnAnswerManager::optionsShowed; ++frame) Frames(1);
  ASSERT_TRUE(game::ChoseAnAnswerManager::optionsShowed);
  const int coins = Controller().Coins;
  BuyStep();
  EXPECT_EQ(Grid(), Controller().PixelateSecond());
  EXPECT_EQ(Controller().Coins, coins - Price());
}

// Every pixel level of the shipped pack, first and last of each category, in every language:
// it opens at the coarsest grid with the game action ready, and a step cut short by leaving the
// level costs nothing and is not counted.
class PixelPackTest : public PixelModeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PixelPackTest, EveryPixelCategoryOpensCoarseWithAWorkingAction) {
  WritePreferences(std::string(R"({"lang_chosen": 1, "language": ")") + GetParam() + "\"}");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  ASSERT_TRUE(Controller().Categories.has_value());
  const int coins = Controller().Coins;
  const std::vector<std::pair<std::string, int>> levels = FirstAndLastLevelsOf(game::GameMode::Pixel);
  ASSERT_GE(levels.size(), 8u);
  for (size_t i = 0; i < levels.size(); ++i) {
    const auto& [folder, index] = levels[i];
    SCOPED_TRACE(folder + " level " + std::to_string(index));
    OpenPixelLevel(folder, index, 0);
    // Leaving the level before cut the step short there: it was not counted.
    if (i > 0) EXPECT_EQ(SavedRecord(levels[i - 1].first)["openedPictures"], 0);
    ASSERT_EQ(game::LevelStateController::currentLevel.index, index);
    ASSERT_NE(Find(kGameActions), nullptr);
    EXPECT_EQ(Grid(), Controller().PixelateFirst());
    EXPECT_EQ(TextAt(kPrice), std::to_string(Price()));
    ASSERT_TRUE(Action()->interactable());
    ASSERT_EQ(Do(std::string("click ") + kAction), "");
    Frames(6);
    EXPECT_FALSE(Action()->interactable());
    EXPECT_LT(Grid(), Controller().PixelateFirst()) << "the step did not start";
  }
  ASSERT_TRUE(Restart());
  EXPECT_EQ(SavedRecord(levels.back().first)["openedPictures"], 0);
  EXPECT_EQ(testing_support::ReadSaveFile(DataFile("saves.json"))["coinsCount"], coins) << "a cut step was charged";
}

INSTANTIATE_TEST_SUITE_P(Languages, PixelPackTest,
                         ::testing::Values("english", "french", "german", "russian", "spanish"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Writes screenshots of a pixel level at its start and after one and three steps, in every language
// at both screen sizes, when GLIMPSE_SHOTS names a folder: a look, not a check.
// GLIMPSE_SHOTS_SETTING turns one boolean game setting on ("useSimpleMenu"); GLIMPSE_SHOTS_CATEGORY
// and _LEVEL choose the level.
TEST_F(PixelModeTest, Screenshots) {
  const char* dir = std::getenv("GLIMPSE_SHOTS");
  if (!dir) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  if (const char* setting = std::getenv("GLIMPSE_SHOTS_SETTING")) ChangeSettings({{setting, true}});
  const char* category = std::getenv("GLIMPSE_SHOTS_CATEGORY");
  const char* level = std::getenv("GLIMPSE_SHOTS_LEVEL");
  // GLIMPSE_SHOTS_LANGUAGE takes one language instead of all five.
  const char* only = std::getenv("GLIMPSE_SHOTS_LANGUAGE");
  for (const char* language : {"english", "french", "german", "russian", "spanish"}) {
    if (only && std::string(only) != language) continue;
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
      const std::string size = std::to_string(width) + "x" + std::to_string(height);
      const std::string name = std::string(dir) + "/" + language + "-" + size;
      width_ = width;
      height_ = height;
      WritePreferences(std::string(R"({"lang_chosen": 1, "language": ")") + language + "\"}");
      ASSERT_TRUE(Restart());
      ASSERT_TRUE(BootToEnd());
      OpenPixelLevel(category ? category : "sea_life", level ? std::atoi(level) : 1, 0);
      // The save carries over between the looks: enough coins for this one's three steps.
      Controller().EarnCoins(3 * Price(), false);
      Frames(30);
      Do("screenshot " + name + "-0-start.png");
      BuyStep();
      Do("screenshot " + name + "-1-one-step.png");
      BuyStep();
      BuyStep();
      Do("screenshot " + name + "-3-three-steps.png");
    }
  }
}

}  // namespace
