/*
 * Boots the whole game on copied resources and checks what a boot leaves behind: the loading
 * screen, the loaded content, the save file and the state a reload or restart brings back. Each
 * test copies the resources before Start, then lets BootToEnd finish loading before it relies on
 * categories, coins or settings. Progress is changed through the controller or the level state,
 * then checked in memory, in the save file or after another boot.
 */
#include <fstream>

#include "game/core/LoadingManager.h"
#include "game/level/LevelStateController.h"
#include "game/popups/GenericPopupController.h"
#include "tests/play/PlayFixture.h"
#include "tests/game/save/SaveFile.h"

namespace {

using BootTest = PlayFixture;

TEST_F(BootTest, TheRealContentPackBootsBehindALoadingScreen) {
  CopyResources();
  ASSERT_TRUE(Start());
  // Two frames are few enough that the boot is still at its settings step, whose text is checked
  // below.
  Frames(2);
  ASSERT_NE(Find("Canvas/LoadingScreen"), nullptr);
  EXPECT_EQ(TextAt("Canvas/LoadingScreen/Text"), "Loading Settings...");
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(Find("Canvas/LoadingScreen"), nullptr);

  auto& controller = Controller();
  EXPECT_EQ(controller.CurrentLocalization.filename, "english");
  ASSERT_TRUE(controller.Categories.has_value());
  EXPECT_GE(controller.Categories->size(), 14u);
  EXPECT_EQ(controller.GetLocalizedValue(game::LocalizationItemType::play_button), "Play");
  EXPECT_EQ(controller.Coins, controller.StartCoins());
  // Nothing was played, so nothing was saved.
  EXPECT_FALSE(std::filesystem::exists(DataFile("saves.json")));
  // The streamed front() is evaluated only when the expectation fails, so an empty log never
  // reaches it.
  EXPECT_TRUE(Logged().empty()) << Logged().front();
}

}  // namespace

namespace {

TEST_F(BootTest, ReloadIsRefusedWhileBootingAndRestartsFromSceneZeroAfterwards) {
  CopyResources();
  ASSERT_TRUE(Start());
  Frames(1);
  // This call comes one frame into the boot and must leave no scene load pending; the same call
  // after BootToEnd brings the loading screen back and clears the data-ready state.
  Controller().Reload();
  Frames(2);
  EXPECT_NE(Find("Canvas/LoadingScreen"), nullptr);
  EXPECT_FALSE(engine::World::Current().IsSceneLoadPending());
  ASSERT_TRUE(BootToEnd());
  Controller().Reload();
  Frames(3);
  EXPECT_NE(Find("Canvas/LoadingScreen"), nullptr);
  EXPECT_FALSE(Controller().IsDataReady());
  ASSERT_TRUE(BootToEnd());
  // A canvas left over from the scene before the reload would make this two.
  EXPECT_EQ(engine::World::Current().FindObjectsWithTag("main_canvas").size(), 1u);
}

TEST_F(BootTest, SavedProgressReachesTheFileAsHexadecimalJsonAndSurvivesARestart) {
  CopyResources();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  const std::string folder = Controller().Categories->front().folderName;
  game::LevelInfo progress = Controller().SaveManager().GetDirectoryState(folder);
  progress.currentLevel = 4;
  progress.lettersOppened = 2;
  game::LevelStateController::OnDataSave(progress);

  // No frame runs between OnDataSave and this read, so the save has to be on disk by the time that
  // call returns.
  EXPECT_TRUE(testing_support::IsHexadecimalSave(DataFile("saves.json")));
  const auto json = testing_support::ReadSaveFile(DataFile("saves.json"));
  ASSERT_TRUE(json.is_object());
  EXPECT_EQ(json["levelsInfo"][0]["directoryName"], folder);
  EXPECT_EQ(Controller().Categories->front().currentLevel.index, 4);

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(Controller().Categories->front().currentLevel.index, 4);
  EXPECT_EQ(Controller().SaveManager().GetDirectoryState(folder).lettersOppened, 2);
}

TEST_F(BootTest, ABetterCopyOfTheSaveIsOfferedAndAdoptedWithAReload) {
  CopyResources();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  const std::string folder = Controller().Categories->front().folderName;
  const engine::Json other = {{"coinsCount", 4321}, {"ads", true},
                              {"levelsInfo", {{{"directoryName", folder}, {"currentLevel", 6}}}}};
  Controller().CheckIsPopupNeeded(other.dump());
  EXPECT_EQ(Controller().popup()->QueueLength(), 1u);  // waits for the current popup to close
  // The offered copy is held here until SaveFromGP adopts it; the coins and level are checked only
  // after the reload that follows.
  EXPECT_EQ(Controller().savedProgress.coinsCount, 4321);
  Controller().SaveFromGP();
  Frames(3);
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(Controller().Coins, 4321);
  EXPECT_EQ(Controller().Categories->front().currentLevel.index, 6);

  // A copy that is not better is only saved over.
  Controller().CheckIsPopupNeeded(engine::Json{{"coinsCount", 1}, {"levelsInfo", engine::Json::array()}}.dump());
  // One coin and no levels lose to the 4321 coins and level 6 just adopted, so no popup is queued.
  EXPECT_EQ(Controller().popup()->QueueLength(), 0u);
}

TEST_F(BootTest, RestartingACategoryStartsItFromItsFirstLevel) {
  CopyResources();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  auto& controller = Controller();
  game::LevelInfo progress = controller.SaveManager().GetDirectoryState(controller.Categories->front().folderName);
  progress.currentLevel = 5;
  controller.SaveGameState(progress);
  // Assigned after the save so that it carries level 5; ReloadDirectory then has to bring it from
  // 5 back to 1.
  controller.CurrentCategory = controller.Categories->front();
  ASSERT_EQ(controller.CurrentCategory.currentLevel.index, 5);
  controller.ReloadDirectory();
  EXPECT_EQ(controller.CurrentCategory.currentLevel.index, 1);
  EXPECT_TRUE(controller.CurrentCategory.isUnlocked);
  // The static level info has to be reset along with the category, as it is separate state.
  EXPECT_EQ(game::LevelStateController::infoTosave.currentLevel, 1);
}

TEST_F(BootTest, AMissingThemeColourIsAProgrammingErrorWithItsKeyName) {
  CopyResources();
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  auto& colors = Controller().MutableGameSettings().colors;
  // Removes every entry with this key, so a duplicate could not satisfy the lookup.
  std::erase_if(colors, [](const game::ThemeColor& c) { return c.key == game::ThemeColorEnum::Decorative; });
  try {
    Controller().GetColor(game::ThemeColorEnum::Decorative);
    FAIL() << "no error";
  } catch (const std::exception& error) {
    // Compares the characters, since what() returns a C string and plain equality would compare
    // pointers.
    EXPECT_STREQ(error.what(), "No color found with key Decorative");
  }
}

}  // namespace
