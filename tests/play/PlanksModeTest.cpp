#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/gfx/Texture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/menus/ZoomImage.h"
#include "game/modes/Aim.h"
#include "game/modes/ChoseAnAnswerManager.h"
#include "game/modes/PlanksManager.h"
#include "game/services/SoundsController.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {


// Plays planks levels: the picture under a grid of planks, opened by shots of the crosshair (or taps).
class PlanksModeTest : public LevelPlayFixture {
 protected:
  // The tutorial arrows would stand over the level; these tests play past them.
  void StartWithoutTutorials(std::vector<std::pair<const char*, nlohmann::ordered_json>> settings = {}) {
    settings.emplace_back("enableEducation", false);
    ChangeSettings(settings);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
  }

  // Stores `folder` at `level` with `opened` planks, opens it and waits for the picture.
  void OpenPlanksLevel(const std::string& folder, int level, const std::vector<int>& opened = {}) {
    StoreLevel(folder, level, [&](game::LevelInfo& progress) { progress.openedPlanks = opened; });
    OpenAndWaitForPlanks(folder);
  }

  void OpenAndWaitForPlanks(const std::string& folder) {
    OpenAndWaitForPicture(folder);
    // The mode takes up the picture's place on the frame after.
    Frames(1);
  }

  static int Price() { return game::LevelStateController::GetHintPrice(game::Hint::plank); }

  game::PlanksManager* Planks() const {
    engine::Object* picture = Find(kPicture);
    return picture ? picture->GetComponent<game::PlanksManager>() : nullptr;
  }

  bool IsOpen(int plank) const {
    return !Planks()->planks[plank]->GetComponent<engine::ui::Image>()->enabled();
  }

  std::vector<int> OpenOnScreen() const {
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(Planks()->planks.size()); ++i)
      if (IsOpen(i)) open.push_back(i);
    return open;
  }

  engine::Vec2 PlankCentre(int plank) const { return Planks()->planks[plank]->rect().WorldBounds().center(); }

  static std::vector<int> Recorded() { return game::LevelStateController::GetCurrentState().openedPlanks; }

  // Presses the game action to bring the crosshair out and holds it still on plank `plank`.
  void AimAt(int plank) {
    ASSERT_EQ(Do(std::string("click ") + kAction), "");
    ASSERT_TRUE(Planks()->isAiming);
    ASSERT_TRUE(Planks()->aimGo);
    Planks()->aimGo->GetComponent<game::Aim>()->speed = 0;
    Planks()->aimGo->rect().SetPosition(PlankCentre(plank));
  }

  void ShootAt(int plank) {
    AimAt(plank);
    ASSERT_EQ(Do(std::string("click ") + kAction), "");
    ASSERT_FALSE(Planks()->isAiming);
    Frames(1);
  }

  // Takes the sound out, so that each play of it logs a line this test can count.
  void WatchSound(const std::string& name) {
    game::SoundsController::instance()->soundsBag.erase(name);
    ExpectLogged("no sound " + name);
  }
  int Played(const std::string& name) const {
    return static_cast<int>(std::count(Logged().begin(), Logged().end(), "no sound " + name));
  }
};

struct GridCase {
  const char* name;
  int gridSize;
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name << " (" << c.gridSize << ")"; }

const GridCase kGridCases[] = {{"Smallest", 2}, {"Default", 5}, {"Seven", 7}, {"Largest", 10}};

class PlanksGridTest : public PlanksModeTest, public ::testing::WithParamInterface<GridCase> {};

// The grid holds gridSize² closed planks row by row from the top left; their colliders overlap,
// so that every point of the crosshair's track lies on a plank.
TEST_P(PlanksGridTest, TheGridCoversThePictureInRowsAndTheTrackHasNoGap) {
  const GridCase& c = GetParam();
  StartWithoutTutorials({{"gridSize", c.gridSize}});
  OpenPlanksLevel("plants", 1);
  game::PlanksManager& planks = *Planks();
  ASSERT_EQ(planks.planks.size(), static_cast<size_t>(c.gridSize * c.gridSize));
  EXPECT_TRUE(OpenOnScreen().empty());
  const engine::Rect picture = Find(kPicture)->rect().WorldBounds();
  const float cell = picture.width / static_cast<float>(c.gridSize);
  for (int i = 0; i < c.gridSize * c.gridSize; ++i) {
    SCOPED_TRACE("plank " + std::to_string(i));
    const engine::Vec2 centre = PlankCentre(i);
    EXPECT_NEAR(centre.x, picture.x + (static_cast<float>(i % c.gridSize) + 0.5f) * cell, 0.5f);
    EXPECT_NEAR(centre.y, picture.y + picture.height - (static_cast<float>(i / c.gridSize) + 0.5f) * cell, 0.5f);
    auto* collider = planks.planks[i]->GetComponent<engine::BoxCollider2D>();
    EXPECT_NEAR(collider->size().x, cell + 5, 0.01f);
    EXPECT_NEAR(collider->size().y, cell + 5, 0.01f);
  }
  // Round the track, and across it on the lines where four planks meet.
  std::vector<engine::Vec2> points;
  const engine::Vec2 low = planks.leftBounds, high = planks.rightBounds;
  EXPECT_GT(low.x, picture.x);
  EXPECT_LT(high.x, picture.x + picture.width);
  for (int step = 0; step <= 200; ++step) {
    const float t = static_cast<float>(step) / 200;
    points.push_back({low.x + (high.x - low.x) * t, low.y});
    points.push_back({low.x + (high.x - low.x) * t, high.y});
    points.push_back({low.x, low.y + (high.y - low.y) * t});
    points.push_back({high.x, low.y + (high.y - low.y) * t});
    points.push_back({picture.x + cell, low.y + (high.y - low.y) * t});
    points.push_back({low.x + (high.x - low.x) * t, picture.y + cell});
  }
  for (const engine::Vec2 point : points) {
    auto* hit = engine::Physics2D::OverlapPoint(point, engine::layers::Mask(engine::layers::kDefault));
    ASSERT_TRUE(hit && hit->GetComponent<engine::ui::Button>()) << "no plank at " << point.x << ", " << point.y;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlanksGridTest, ::testing::ValuesIn(kGridCases),
                         [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

struct PlankPixelsCase {
  int width;
  int height;
  int gridSize;
  friend void PrintTo(const PlankPixelsCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " grid " << c.gridSize;
  }
};

class PlankPixelsTest : public PlanksModeTest, public ::testing::WithParamInterface<PlankPixelsCase> {};

// Closed planks hide every pixel of the picture: neighbours meet on one pixel column and row,
// whatever fraction of a pixel their shared edge falls on. The picture is painted one colour no
// other part of the screen has, so any of its pixels left in the frame shows through a seam.
TEST_P(PlankPixelsTest, ClosedPlanksLeaveNoPixelOfThePicture) {
  const PlankPixelsCase& c = GetParam();
  width_ = c.width;
  height_ = c.height;
  StartWithoutTutorials({{"gridSize", c.gridSize}});
  OpenPlanksLevel("plants", 1);
  auto* picture = Find(kPicture)->GetComponent<engine::ui::Image>();
  picture->SetSprite(nullptr);
  picture->SetColor({1, 0, 1});
  Frames(2);
  const std::shared_ptr<engine::gfx::Texture> frame = app_->renderer().ReadPixels();
  ASSERT_TRUE(frame);
  std::vector<std::string> seen;
  for (int y = 0; y < frame->Height(); ++y) {
    for (int x = 0; x < frame->Width(); ++x) {
      if (frame->GetPixel(x, y) == engine::gfx::Color32{255, 0, 255, 255} && seen.size() < 5) {
        seen.push_back(std::to_string(x) + "," + std::to_string(frame->Height() - 1 - y));
      }
    }
  }
  EXPECT_EQ(seen, std::vector<std::string>{}) << "picture pixels (x,y from the top) between the planks";
}

INSTANTIATE_TEST_SUITE_P(Screens, PlankPixelsTest,
                         ::testing::Values(PlankPixelsCase{540, 960, 5}, PlankPixelsCase{1080, 2340, 5},
                                           PlankPixelsCase{540, 960, 7}, PlankPixelsCase{1080, 2340, 7},
                                           PlankPixelsCase{768, 1024, 5}, PlankPixelsCase{720, 1080, 10}),
                         [](const ::testing::TestParamInfo<PlankPixelsCase>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  "Grid" + std::to_string(info.param.gridSize);
                         });

// A resumed level shows the planks opened before; the next hit is recorded after them, and a
// miss on an open plank costs the price too.
TEST_F(PlanksModeTest, ResumesWithThePlanksOpenedBeforeAndChargesHitsAndMissesAlike) {
  StartWithoutTutorials();
  OpenPlanksLevel("sky", 2, {3, 17});
  EXPECT_EQ(OpenOnScreen(), (std::vector<int>{3, 17}));
  EXPECT_EQ(Planks()->planksOppened, (std::vector<int>{3, 17}));
  WatchSound("shot");
  WatchSound("miss");
  const int coins = Controller().Coins;

  ShootAt(8);
  EXPECT_EQ(OpenOnScreen(), (std::vector<int>{3, 8, 17}));
  EXPECT_EQ(Recorded(), (std::vector<int>{3, 17, 8}));
  EXPECT_EQ(Controller().Coins, coins - Price());
  EXPECT_EQ(Played("shot"), 1);
  EXPECT_EQ(Played("miss"), 0);

  ShootAt(17);
  EXPECT_EQ(OpenOnScreen(), (std::vector<int>{3, 8, 17}));
  EXPECT_EQ(Recorded(), (std::vector<int>{3, 17, 8}));
  EXPECT_EQ(Controller().Coins, coins - 2 * Price());
  EXPECT_EQ(Played("shot"), 1);
  EXPECT_EQ(Played("miss"), 1);
}

// What a player sees: three planks shot away are still open after leaving and restarting the game.
TEST_F(PlanksModeTest, ThreePlanksShotAreOpenAgainAfterARestart) {
  StartWithoutTutorials();
  OpenPlanksLevel("plants", 1);
  ASSERT_NE(Find(kGameActions), nullptr) << "the aim button is not shown";
  EXPECT_EQ(Screen()->gameActionIcon->GetComponent<engine::ui::Image>()->sprite(), Screen()->aimBtn);
  EXPECT_EQ(TextAt(kPrice), std::to_string(Price()));
  const int coins = Controller().Coins;
  for (int plank : {0, 12, 24}) ShootAt(plank);
  EXPECT_EQ(OpenOnScreen(), (std::vector<int>{0, 12, 24}));
  // Each shot leaves a puff in the level colour where the plank was, gone two seconds later.
  engine::Object* puff = Find(std::string(kPicture) + "/Puff[2]");
  ASSERT_NE(puff, nullptr);
  EXPECT_LT(engine::Vec2::Distance(puff->rect().position(), PlankCentre(24)), 0.5f);
  EXPECT_EQ(puff->GetComponent<engine::ParticleSystem>()->main().startColor.colorMin,
            game::LevelFrontendController::levelColor);
  Frames(125);
  EXPECT_EQ(Find(std::string(kPicture) + "/Puff"), nullptr);
  // Zoomed, the picture would show what the planks still hide.
  ASSERT_EQ(Do(std::string("click ") + kPicture), "");
  Frames(1);
  EXPECT_EQ(engine::World::Current().FindObjectOfType<game::ZoomImage>(), nullptr);

  ASSERT_TRUE(Restart());
  EXPECT_EQ(SavedRecord("plants")["openedPlanks"], nlohmann::json::array({0, 12, 24}));
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(Controller().Coins, coins - 3 * Price());
  OpenAndWaitForPlanks("plants");
  EXPECT_EQ(OpenOnScreen(), (std::vector<int>{0, 12, 24}));
}

// A shot is on the disk as soon as it is paid for: a game killed right after it (no pause, no
// quit) keeps both the open plank and the coins it cost.
TEST_F(PlanksModeTest, APaidShotIsSavedBeforeTheGameCanBeKilled) {
  StartWithoutTutorials();
  OpenPlanksLevel("sky", 2, {3});
  const int coins = Controller().Coins;
  ShootAt(8);
  EXPECT_EQ(SavedRecord("sky")["openedPlanks"], nlohmann::json::array({3, 8}));
  EXPECT_EQ(testing_support::ReadSaveFile(DataFile("saves.json"))["coinsCount"], coins - Price());
}

struct TapCase {
  const char* name;
  bool disableAiming;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

const TapCase kTapCases[] = {{"Aiming", false}, {"Tapping", true}};

class PlanksTapTest : public PlanksModeTest, public ::testing::WithParamInterface<TapCase> {};

// With aiming a plank opens only to a shot; with aiming off there is no aim button and a tap opens it.
TEST_P(PlanksTapTest, ATapOpensAPlankOnlyWithAimingOff) {
  const TapCase& c = GetParam();
  StartWithoutTutorials({{"disableAiming", c.disableAiming}});
  OpenPlanksLevel("plants", 1);
  EXPECT_EQ(Find(kGameActions) != nullptr, !c.disableAiming);
  const int coins = Controller().Coins;
  ASSERT_EQ(Do("click " + std::string(kPicture) + "/Plank[6]"), "");
  Frames(1);
  const std::vector<int> opened = c.disableAiming ? std::vector<int>{6} : std::vector<int>{};
  EXPECT_EQ(OpenOnScreen(), opened);
  EXPECT_EQ(Recorded(), opened);
  EXPECT_EQ(Controller().Coins, coins - static_cast<int>(opened.size()) * Price());
  // An open plank takes no more taps: it is the picture now.
  ASSERT_EQ(Do("click " + std::string(kPicture) + "/Plank[6]"), "");
  EXPECT_EQ(Controller().Coins, coins - static_cast<int>(opened.size()) * Price());
}

INSTANTIATE_TEST_SUITE_P(Settings, PlanksTapTest, ::testing::ValuesIn(kTapCases),
                         [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

// Short of the price the crosshair still comes out; the shot then only warns.
TEST_F(PlanksModeTest, WithTooFewCoinsTheAimStartsAndTheShotOnlyWarns) {
  StartWithoutTutorials();
  OpenPlanksLevel("plants", 1);
  Controller().EarnCoins(Price() - 1 - Controller().Coins, false);
  WatchSound("wrong");
  WatchSound("startAim");
  AimAt(7);
  EXPECT_EQ(Played("startAim"), 1);
  EXPECT_EQ(Played("wrong"), 0);
  ASSERT_EQ(Do(std::string("click ") + kAction), "");
  Frames(1);
  EXPECT_EQ(Played("wrong"), 1);
  EXPECT_FALSE(Planks()->isAiming);
  EXPECT_FALSE(Planks()->aimGo);
  EXPECT_TRUE(OpenOnScreen().empty());
  EXPECT_TRUE(Recorded().empty());
  EXPECT_EQ(Controller().Coins, Price() - 1);
}

// Escape takes the crosshair away unpaid; with the hints panel over the level it closes only the panel.
TEST_F(PlanksModeTest, EscapeStopsAimingWithoutChargingButFirstClosesAPanelInFront) {
  StartWithoutTutorials();
  OpenPlanksLevel("plants", 1);
  WaitUntilPlayable();
  const int coins = Controller().Coins;
  AimAt(12);
  auto* icon = Screen()->gameActionIcon->GetComponent<engine::Animator>();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->GetBool("isLooping"));

  ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
  ASSERT_TRUE(FindAny("Canvas/Popups/HintsPopup")->activeSelf());
  ASSERT_EQ(Do("key escape"), "");
  Frames(1);
  EXPECT_FALSE(FindAny("Canvas/Popups/HintsPopup")->activeSelf());
  EXPECT_TRUE(Planks()->isAiming) << "one escape closed the panel and took the aim away";

  ASSERT_EQ(Do("key escape"), "");
  Frames(1);
  EXPECT_FALSE(Planks()->isAiming);
  EXPECT_FALSE(Planks()->aimGo);
  EXPECT_EQ(engine::World::Current().FindObjectOfType<game::Aim>(), nullptr);
  EXPECT_FALSE(icon->GetBool("isLooping"));
  EXPECT_EQ(Controller().Coins, coins);
  EXPECT_TRUE(OpenOnScreen().empty());
  EXPECT_TRUE(Recorded().empty());
  EXPECT_NE(Find(kGameActions), nullptr);
  EXPECT_FALSE(FindAny("Canvas/Popups/MenuPopup")->activeSelf()) << "escape opened the in-game menu";
}

struct BetCase {
  const char* name;
  bool disableAiming;
};

void PrintTo(const BetCase& c, std::ostream* os) { *os << c.name; }

const BetCase kBetCases[] = {{"Aiming", false}, {"Tapping", true}};

class PlanksBetTest : public PlanksModeTest, public ::testing::WithParamInterface<BetCase> {};

// With bets, the planks wait for the stake: a press (of the aim or on a plank) does nothing until
// the answers are out.
TEST_P(PlanksBetTest, OnABetLevelPlanksOpenOnlyOnceTheAnswersAreShown) {
  const BetCase& c = GetParam();
  StartWithoutTutorials({{"useBets", true}, {"disableAiming", c.disableAiming}});
  OpenPlanksLevel("clothes", 1);
  ASSERT_EQ(Do("until Canvas/Game/BetBox/Confirm 5"), "");
  const std::string press = c.disableAiming ? std::string(kPicture) + "/Plank[4]" : std::string(kAction);
  int presses = 0;
  Find(press)->GetComponent<engine::ui::Button>()->onClick().AddListener([&presses] { ++presses; });
  const int coins = Controller().Coins;
  ASSERT_EQ(Do("click " + press), "");
  ASSERT_EQ(presses, 1) << "the press never reached " << press;
  Frames(1);
  EXPECT_FALSE(Planks()->isAiming);
  EXPECT_EQ(engine::World::Current().FindObjectOfType<game::Aim>(), nullptr);
  EXPECT_TRUE(OpenOnScreen().empty());
  EXPECT_EQ(Controller().Coins, coins);

  ASSERT_EQ(Do("click Canvas/Game/BetBox/Bets/Bet0"), "");
  ASSERT_EQ(Do("click Canvas/Game/BetBox/Confirm"), "");
  for (int frame = 0; frame < 180 && !game::ChoseAnAnswerManager::optionsShowed; ++frame) Frames(1);
  ASSERT_TRUE(game::ChoseAnAnswerManager::optionsShowed);
  const int staked = Controller().Coins;
  if (c.disableAiming) {
    ASSERT_EQ(Do("click " + press), "");
  } else {
    ShootAt(4);
  }
  EXPECT_EQ(OpenOnScreen(), (std::vector<int>{4}));
  EXPECT_EQ(Controller().Coins, staked - Price());
}

INSTANTIATE_TEST_SUITE_P(Settings, PlanksBetTest, ::testing::ValuesIn(kBetCases),
                         [](const ::testing::TestParamInfo<BetCase>& info) { return std::string(info.param.name); });

// A planks level is solved like any other; the record moves on with no planks open, and a press
// after the solve neither charges nor opens planks of the next level.
TEST_F(PlanksModeTest, ASolvedLevelMovesOnWithNoPlanksOpen) {
  StartWithoutTutorials();
  OpenPlanksLevel("sky", 1);
  WaitUntilPlayable();
  ShootAt(10);
  const int coins = Controller().Coins;
  const int reward = game::LevelStateController::completeLvlCoins;
  Type(game::LevelStateController::rightAnswerNoSpaces);
  Frames(1);
  ASSERT_TRUE(game::LevelFrontendController::levelCompleted);
  Planks()->HandleAimButton();
  Planks()->HitPlank(11);
  Frames(30);
  EXPECT_EQ(Controller().Coins, coins + reward);
  EXPECT_FALSE(Planks()->isAiming);
  EXPECT_TRUE(Recorded().empty());
  const nlohmann::json record = SavedRecord("sky");
  EXPECT_EQ(record["currentLevel"], 2);
  EXPECT_TRUE(record["openedPlanks"].is_null() || record["openedPlanks"].empty()) << record.dump();
}

// Every planks level of the shipped pack, first and last of each category, in every language: it
// opens under gridSize² closed planks with the priced aim button, and a shot opens the plank hit.
class PlanksPackTest : public PlanksModeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlanksPackTest, EveryPlanksCategoryOpensClosedAndTakesAShot) {
  // Rated already: the rate popup due on every tenth level would stand over the picture.
  WritePreferences(std::string(R"({"lang_chosen": 1, "rate": 1, "language": ")") + GetParam() + "\"}");
  StartWithoutTutorials();
  ASSERT_TRUE(Controller().Categories.has_value());
  const std::vector<std::pair<std::string, int>> levels = FirstAndLastLevelsOf(game::GameMode::Planks);
  ASSERT_GE(levels.size(), 8u);
  const int planks = Controller().GridSize() * Controller().GridSize();
  for (const auto& [folder, index] : levels) {
    SCOPED_TRACE(folder + " level " + std::to_string(index));
    OpenPlanksLevel(folder, index);
    ASSERT_EQ(game::LevelStateController::currentLevel.index, index);
    ASSERT_EQ(Planks()->planks.size(), static_cast<size_t>(planks));
    EXPECT_TRUE(OpenOnScreen().empty());
    ASSERT_NE(Find(kGameActions), nullptr);
    EXPECT_EQ(TextAt(kPrice), std::to_string(Price()));
    ShootAt(planks - 1);
    EXPECT_EQ(OpenOnScreen(), (std::vector<int>{planks - 1}));
    EXPECT_EQ(Recorded(), (std::vector<int>{planks - 1}));
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PlanksPackTest,
                         ::testing::Values("english", "french", "german", "russian", "spanish"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// Writes screenshots of a planks level closed, aiming and after shots, in every language at both
// screen sizes, when GLIMPSE_SHOTS names a folder: a look, not a check. GLIMPSE_SHOTS_CATEGORY and
// _LEVEL choose the level, GLIMPSE_SHOTS_LANGUAGE one language.
TEST_F(PlanksModeTest, Screenshots) {
  const char* dir = std::getenv("GLIMPSE_SHOTS");
  if (!dir) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  const std::string category = ShotOption("GLIMPSE_SHOTS_CATEGORY", "plants");
  const int level = std::atoi(ShotOption("GLIMPSE_SHOTS_LEVEL", "1").c_str());
  const std::string only = ShotOption("GLIMPSE_SHOTS_LANGUAGE");
  for (const char* language : {"english", "french", "german", "russian", "spanish"}) {
    if (!only.empty() && only != language) continue;
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
      const std::string name = std::string(dir) + "/planks-" + language + "-" + std::to_string(width) + "x" +
                               std::to_string(height);
      width_ = width;
      height_ = height;
      WritePreferences(std::string(R"({"lang_chosen": 1, "language": ")") + language + "\"}");
      ASSERT_TRUE(Restart());
      ASSERT_TRUE(BootToEnd());
      OpenPlanksLevel(category, level);
      Frames(30);
      Do("screenshot " + name + "-0-closed.png");
      ASSERT_EQ(Do(std::string("click ") + kAction), "");
      Frames(40);
      Do("screenshot " + name + "-1-aiming.png");
      ASSERT_EQ(Do(std::string("click ") + kAction), "");
      for (int plank : {6, 7, 12, 13}) ShootAt(plank);
      Frames(8);
      Do("screenshot " + name + "-2-puff.png");
      Frames(120);
      Do("screenshot " + name + "-3-four-open.png");
    }
  }
}

}  // namespace
