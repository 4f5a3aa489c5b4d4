/*
 * Checks the JSON form of the settings record in both directions. Writing is tested by parsing the
 * text of a new record and looking at its keys and values, reading by giving partial or wrongly
 * typed text. The round trip compares written texts, so it covers whatever ToString writes.
 */
#include "game/core/GameSettings.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(GameSettings, ToStringIsTheJsonInDeclarationOrder) {
  const Json json = Json::parse(GameSettings{}.ToString());
  // Stops the test on a wrong count, because the fixed positions below index the key list
  // unchecked.
  ASSERT_EQ(json.size(), 101u);
  std::vector<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys.front(), "isUnityIapSettingOpened");
  EXPECT_EQ(keys[10], "defaultWinReward");
  EXPECT_EQ(keys[99], "adMobIosBannerID");
  EXPECT_EQ(keys.back(), "dailyPuzzleReward");
  // Compares the written text: 0.15 held as a float and widened to a double would print as
  // 0.15000000596046448.
  EXPECT_EQ(json["penFrequnecy"].dump(), "0.15");
  EXPECT_EQ(json["startCoins"], 1000);
  EXPECT_EQ(json["debugButton"], true);
  EXPECT_EQ(json["pen"], "");
  EXPECT_EQ(json["delayBetweenAds"], "00:00:10");
  EXPECT_EQ(json["adMobAndroidRewardedID"], "ca-app-pub-3940256099942544/5224354917");
}

TEST(GameSettings, ReadingKeepsNewRecordValuesForMissingMembers) {
  const GameSettings settings = Json::parse(R"({
    "startCoins": 5,
    "colors": [{"key": 8, "color": {"r": 1.0, "g": 0.25, "b": 0.0}}],
    "levelColors": [{"r": 0.5, "g": 0.5, "b": 0.5, "a": 0.5}],
    "moreGamesItems": [{"gameName": "Other", "gamePicture": "ui/other"}]
  })").get<GameSettings>();
  EXPECT_EQ(settings.startCoins, 5);
  EXPECT_EQ(settings.unlockedAtStart, 4);
  EXPECT_FLOAT_EQ(settings.aimSpeed, 6.0f);
  ASSERT_EQ(settings.colors.size(), 1u);
  EXPECT_EQ(settings.colors[0].key, ThemeColorEnum::Negative);
  // The JSON colour has no "a", which reads as 1, while the level colour below keeps its given
  // 0.5.
  EXPECT_EQ(settings.colors[0].color, (engine::gfx::Color{1.0f, 0.25f, 0.0f, 1.0f}));
  EXPECT_EQ(settings.levelColors[0].a, 0.5f);
  EXPECT_EQ(settings.moreGamesItems[0].gamePicture, "ui/other");
}

TEST(GameSettings, RoundTripAndWrongTypes) {
  GameSettings settings;
  settings.penFrequnecy = 0.3f;
  settings.inAppProducts = {InAppProduct{"coins_100", 100, "{{coins}}", "0.99", "ui/coins"}};
  EXPECT_EQ(Json::parse(settings.ToString()).get<GameSettings>().ToString(), settings.ToString());

  // The last text is valid JSON, but a bare string instead of an object.
  for (const char* text : {R"({"startCoins": "many"})", R"({"debugButton": 1})", R"({"colors": {}})", R"("x")"}) {
    EXPECT_THROW(Json::parse(text).get<GameSettings>(), Json::exception) << text;
  }
}

}  // namespace
}  // namespace game
