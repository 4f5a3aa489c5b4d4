/*
 * Plays a level to its end and checks where the player lands: the category panel, an error popup,
 * a win screen or the next level. The plain tests open a level, type its answer through the script
 * driver and press Continue, or work the in-game menu and zoomed picture. The parameterised ones
 * first switch on one setting in a copy of the resources. Such edits to the copy come before the
 * level is opened, since opening it also boots the game.
 */
#include <filesystem>

#include "game/popups/GenericPopupController.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

using game::LevelStateController;
using LevelEndTest = LevelPlayFixture;

// Booting comes first here because OpenLevelAt stores progress through the running controller and
// does not boot by itself. Scene 0 is the menu, scene 1 the level screen.
TEST_F(LevelEndTest, TheLastLevelOfACategoryReturnsToTheCategoryPanel) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenLevelAt("fruit_veg", 25);
  ASSERT_EQ(LevelStateController::currentLevel.index, 25);
  Type(LevelStateController::rightAnswerNoSpaces);
  ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 5"), "");
  Frames(90);
  ASSERT_EQ(Do("click Canvas/Popups/WinPopup/Continue"), "");
  ASSERT_EQ(Do("until Canvas/Menu/Categories 5"), "");
  EXPECT_EQ(ActiveScene(), 0);
  EXPECT_TRUE(Controller().GetCategoryByName("fruit_veg").isComplete);
}

// Only the second picture is removed, so level 1 still opens and the failure comes with Continue.
// The scene stays 1, and unlike the gallery's error popup this one cannot be closed.
TEST_F(LevelEndTest, AMissingNextPictureOpensTheErrorPopup) {
  const auto resources = CopyResources();
  std::filesystem::remove(resources / "content" / "food" / "fruit_veg" / "2.png");
  ExpectLogged("no picture at 'content/food/fruit_veg/2'");
  OpenLevel("fruit_veg");
  Type(RightAnswer());
  ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 5"), "");
  Frames(90);
  ASSERT_EQ(Do("click Canvas/Popups/WinPopup/Continue"), "");
  Frames(5);
  EXPECT_EQ(ActiveScene(), 1);
  EXPECT_EQ(Controller().errorMessage, Controller().LoadingSettings().getFileNotFoundMessage("english"));
  ASSERT_NE(Controller().popup(), nullptr);
  EXPECT_TRUE(Controller().popup()->isOpened);
  EXPECT_FALSE(Controller().popup()->CanBeClosed());
}

TEST_F(LevelEndTest, TheInGameMenuPausesAndEscapeClosesOnlyTheTopView) {
  OpenLevel("fruit_veg");
  ASSERT_EQ(Do("click Canvas/Game/TopMenu/Menu"), "");
  EXPECT_TRUE(LevelStateController::isPaused);
  ASSERT_EQ(Do("click Canvas/Game/Task/Card/TaskImage"), "");  // presses on the picture open nothing
  EXPECT_EQ(Find("Canvas/ZoomImage"), nullptr);
  ASSERT_EQ(Do("key escape"), "");
  // FindAny also returns hidden objects, so the closed menu can still be asked for its state.
  EXPECT_FALSE(FindAny("Canvas/Popups/MenuPopup")->activeSelf());
  EXPECT_FALSE(LevelStateController::isPaused);

  ASSERT_EQ(Do("click Canvas/Game/Task/Card/TaskImage"), "");
  ASSERT_NE(Find("Canvas/ZoomImage"), nullptr);
  ASSERT_EQ(Do("key escape"), "");
  Frames(1);
  EXPECT_EQ(Find("Canvas/ZoomImage"), nullptr);
  EXPECT_FALSE(FindAny("Canvas/Popups/MenuPopup")->activeSelf());

  ASSERT_EQ(Do("click Canvas/Game/TopMenu/Menu"), "");
  ASSERT_EQ(Do("click Canvas/Popups/MenuPopup/Panel/MainMenu"), "");
  ASSERT_EQ(Do("until Canvas/Menu 5"), "");
  EXPECT_EQ(ActiveScene(), 0);
}

}  // namespace

namespace {

// One setting of Game.json to turn on and the path of the win screen it should lead to.
struct WinScreenCase {
  const char* setting;
  const char* screen;  // "" when the next level follows at once
  friend void PrintTo(const WinScreenCase& c, std::ostream* out) { *out << c.setting; }
};

class WinScreenSettingTest : public LevelPlayFixture, public ::testing::WithParamInterface<WinScreenCase> {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    UseTestEconomy();
  }
};

TEST_P(WinScreenSettingTest, TheSettingsChooseTheWinScreen) {
  const auto resources = CopyResources();
  const auto settingsFile = resources / "details" / "settings" / "Game.json";
  auto settings = nlohmann::ordered_json::parse(std::ifstream(settingsFile));
  settings[GetParam().setting] = true;
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // the game boots.
  std::ofstream(settingsFile) << settings.dump(1);
  OpenLevel("fruit_veg");
  // Kept in a copy because RightAnswer reads the current level's state, which changes once the
  // next level opens.
  const std::string answer = RightAnswer();
  Type(answer);
  const std::string screen = GetParam().screen;
  if (screen.empty()) {
    WaitUntilPlayable();
    EXPECT_EQ(game::LevelStateController::currentLevel.index, 2);
    return;
  }
  ASSERT_EQ(Do("until " + screen + "/Continue 5"), "");
  Frames(90);
  EXPECT_EQ(TextAt(screen + "/Answer"), engine::unicode::ToUpper(answer));
  EXPECT_EQ(TextAt(screen + "/Reward/Cost"), "+60");
  EXPECT_EQ(FireworksOut(), 0);  // none on the simple screen, none when switched off
  ASSERT_EQ(Do("click " + screen + "/Continue"), "");
  WaitUntilPlayable();
  EXPECT_EQ(game::LevelStateController::currentLevel.index, 2);
}

// The setting doubles as the test name's suffix, as in "/withoutWinPopup", so it must be unique
// and hold only characters GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(Settings, WinScreenSettingTest,
                         ::testing::Values(WinScreenCase{"simplifiedWinPopup", "Canvas/Popups/SimpleWinPopup/Panel"},
                                           WinScreenCase{"withoutWinPopup", ""},
                                           WinScreenCase{"disableFireworks", "Canvas/Popups/WinPopup"}),
                         [](const ::testing::TestParamInfo<WinScreenCase>& info) { return std::string(info.param.setting); });

}  // namespace
