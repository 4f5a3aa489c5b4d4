/*
 * Plays the game through its UI to check when the rate popup appears, which more-games entries are
 * listed and which address a click hands over. The fixture swaps the platform's URL opener for a
 * recorder, so clicks end up in a list that the tests compare whole. Settings and preferences are
 * written before Start(), so the boot already sees them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/Browser.h"
#include "engine/platform/Preferences.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/MoreGamesPopup.h"
#include "game/popups/RatePopup.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

const char* kRealStorePage = "https://play.google.com/store/apps/details?id=org.glimpse.game";

// The rate popup and the more-games rows never send a player to a placeholder address.
class RateOfferTest : public LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    engine::platform::SetUrlOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    // The opener captures this fixture, so it has to go before the fixture does; a later call
    // would write into a destroyed vector.
    engine::platform::SetUrlOpener({});
    LevelPlayFixture::TearDown();
  }

  // Needs both an open popup container and a RatePopup in the current world, so some other open
  // popup does not count.
  bool RatePopupShown() const {
    return Controller().popup()->isOpened && engine::World::Current().FindObjectOfType<game::RatePopup>();
  }

  // Addresses in the order they were opened; a repeated open adds a second entry and fails the
  // comparisons.
  std::vector<std::string> opened_;
};

TEST_F(RateOfferTest, ShippedPlaceholderStorePageNeverOffersTheRatePopup) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  const int every = Controller().AfterEeachLevel();
  // With an interval of 0 the loop below would try level 0 twice and no later level.
  ASSERT_GT(every, 0);
  for (int level : {0, every}) {
    OpenLevelAt("fruit_veg", level);
    // Gives the popup time to appear; checked at once, its absence would prove little.
    Frames(10);
    EXPECT_FALSE(RatePopupShown()) << "level " << level;
    engine::World::Current().LoadScene(0);
    Frames(2);
  }
}

// A store page is a web page or an address the store app opens itself.
class RealStorePageTest : public RateOfferTest, public ::testing::WithParamInterface<const char*> {};

INSTANTIATE_TEST_SUITE_P(Addresses, RealStorePageTest,
                         ::testing::Values(kRealStorePage, "market://details?id=org.glimpse.game",
                                           "itms-apps://apps.apple.com/app/id1234567890"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string scheme = std::string(info.param).substr(0, std::string(info.param).find(':'));
                           scheme.erase(std::remove(scheme.begin(), scheme.end(), '-'), scheme.end());
                           return scheme;
                         });

TEST_P(RealStorePageTest, OffersTheRatePopupOnEveryDueLevelAndOpensIt) {
  ChangeSettings({{"gpAppUrl", GetParam()}});
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  const int every = Controller().AfterEeachLevel();
  // The level after the due one comes first, to show that the popup follows the interval and not
  // just any level with a real address.
  OpenLevelAt("fruit_veg", every + 1);
  EXPECT_FALSE(RatePopupShown()) << "not due";
  engine::World::Current().LoadScene(0);
  Frames(2);
  OpenLevelAt("fruit_veg", every);
  Frames(10);
  ASSERT_TRUE(RatePopupShown());
  ASSERT_EQ(Do("click " + std::string(kContent) + "/RatePopup/Rate"), "");
  Frames(10);
  EXPECT_EQ(opened_, std::vector<std::string>{GetParam()});
  EXPECT_EQ(engine::Preferences::GetInt("rate", 0), 1);
  EXPECT_FALSE(Controller().popup()->isOpened);
}

// Six entries go in and three come out in their original order, with rows numbered without gaps:
// "Real" is third in the settings but row 0. "Example app" is dropped although its scheme matches
// that of "Play app"; only the id differs.
TEST_F(RateOfferTest, MoreGamesListsOnlyEntriesWithARealLink) {
  nlohmann::ordered_json games = nlohmann::ordered_json::array();
  for (const auto& [name, link] :
       {std::pair{"Placeholder", "https://example.com/other"}, std::pair{"Empty", ""},
        std::pair{"Real", "https://play.google.com/store/apps/details?id=org.other"},
        std::pair{"Example app", "market://details?id=com.example.other"},
        std::pair{"Play app", "market://details?id=org.other"},
        std::pair{"App Store app", "itms-apps://apps.apple.com/app/id1234567890"}}) {
    // Each inner pair starts with a string, so the JSON library builds an object from the braces,
    // not an array.
    games.push_back({{"gameName", name}, {"gameLink", link}, {"gameDescription", ""}, {"gamePicture", "ui/star"}});
  }
  ChangeSettings({{"isMoreGamesEnabled", true}, {"moreGamesItems", games}});
  WritePreferences(R"({"lang_chosen": 1})");  // no language popup in front
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  Controller().popup()->Open<game::MoreGamesPopup>(game::ThemeColorEnum::Light);
  Frames(4);
  const std::string rows = std::string(kContent) + "/MoreGamesPopup/MoreGamesRow";
  EXPECT_EQ(TextAt(rows + "[0]/row/nameBack/name"), "Real");
  EXPECT_EQ(TextAt(rows + "[1]/row/nameBack/name"), "Play app");
  EXPECT_EQ(TextAt(rows + "[2]/row/nameBack/name"), "App Store app");
  // Rows count from 0, so a missing fourth row shows that no further entry got through.
  EXPECT_EQ(Find(rows + "[3]"), nullptr);
  for (const char* row : {"[0]", "[1]", "[2]"}) ASSERT_EQ(Do("click " + rows + row), "");
  EXPECT_EQ(opened_, (std::vector<std::string>{"https://play.google.com/store/apps/details?id=org.other",
                                               "market://details?id=org.other",
                                               "itms-apps://apps.apple.com/app/id1234567890"}));
}

}  // namespace
