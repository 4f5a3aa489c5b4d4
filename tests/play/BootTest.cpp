#include <fstream>

#include "engine/platform/Files.h"
#include "game/core/LoadingManager.h"
#include "game/popups/GenericPopupController.h"
#include "tests/play/PlayFixture.h"

namespace {

using BootTest = PlayFixture;

TEST_F(BootTest, TheRealContentPackBootsBehindALoadingScreen) {
  CopyResources();
  ASSERT_TRUE(Start());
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
  EXPECT_TRUE(Logged().empty()) << Logged().front();
}

}  // namespace
