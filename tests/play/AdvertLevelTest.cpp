#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Screen.h"
#include "game/level/GameSceneCanvasBehavior.h"
#include "tests/play/AdsPlayFixture.h"

namespace {

using game::LevelStateController;

// --- Interstitials at the level's end -------------------------------------------------------------

struct LevelEndCase {
  const char* name;
  int level;
  bool adsAllowed;  // the saved flag
  bool advert;
  friend void PrintTo(const LevelEndCase& c, std::ostream* out) { *out << c.name; }
};

class LevelEndAdvertTest : public AdsPlayFixture, public ::testing::WithParamInterface<LevelEndCase> {};

// Every fifth level ends with an interstitial while adverts are allowed; the next level opens once
// the player has closed it.
TEST_P(LevelEndAdvertTest, AnInterstitialEveryFewLevelsWhileAdvertsAreAllowed) {
  const LevelEndCase& c = GetParam();
  EnableAds({{"isBanner", true}, {"bannerEachLevel", 1}});
  Boot();
  if (!c.adsAllowed) Controller().DisableAds();
  OpenLevelAt("fruit_veg", c.level);
  Type(LevelStateController::rightAnswerNoSpaces);
  ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 5"), "");
  Frames(90);
  ASSERT_EQ(Do("click Canvas/Popups/WinPopup/Continue"), "");
  if (c.advert) {
    ASSERT_EQ(Do("until AdvertOverlay/Close 3"), "");
    EXPECT_EQ(LevelStateController::currentLevel.index, c.level) << "the next level waits for the advert";
    ASSERT_EQ(Do("wait 1.1"), "");  // the countdown
    ASSERT_EQ(Do("click AdvertOverlay/Close"), "");
  }
  WaitUntilPlayable();
  EXPECT_EQ(LevelStateController::currentLevel.index, c.level + 1);
  EXPECT_EQ(Find("AdvertOverlay"), nullptr);
  EXPECT_EQ(Network().shows, c.advert ? std::vector<std::string>{"Android_Interstitial"} : std::vector<std::string>{});
  if (c.adsAllowed) return;
  EXPECT_EQ(std::count(Network().loads.begin(), Network().loads.end(), "Android_Interstitial"), 0);
  EXPECT_TRUE(Network().bannerLoads.empty());
  EXPECT_EQ(Find("AdvertBanner"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelEndAdvertTest,
                         ::testing::Values(LevelEndCase{"Due", 5, true, true}, LevelEndCase{"NotDue", 4, true, false},
                                           LevelEndCase{"AdvertsOff", 5, false, false}),
                         [](const ::testing::TestParamInfo<LevelEndCase>& info) { return std::string(info.param.name); });

// --- The banner on the level screen --------------------------------------------------------------

// Where the banner-side elements and the play panel sit, and the letter cells' size.
std::vector<float> LayoutOf(const game::GameSceneCanvasBehavior& layout) {
  std::vector<float> values;
  for (const engine::Object* object : {layout.topBar.Get(), layout.task.Get(), layout.lettersFields1Row.Get(),
                                       layout.lettersFields2Row.Get(), layout.letters.Get(), layout.betBox.Get(),
                                       layout.choseAnAnswerBox.Get(), layout.hintButtons.Get(), &layout.gameObject()}) {
    const engine::RectTransform& rect = object->rect();
    for (float v : {rect.anchoredPosition().x, rect.anchoredPosition().y, rect.sizeDelta().x, rect.sizeDelta().y,
                    rect.pivot().x, rect.pivot().y, rect.localScale().x, rect.localScale().y}) {
      values.push_back(v);
    }
  }
  values.push_back(layout.lettersGroup->cellSize().x);
  values.push_back(layout.lettersGroup->cellSize().y);
  return values;
}

class BannerLevelTest : public AdsPlayFixture {
 protected:
  game::GameSceneCanvasBehavior& Layout() {
    return *engine::World::Current().FindObjectOfType<game::GameSceneCanvasBehavior>();
  }
  // Opens `level` of fruit_veg once its board is playable.
  void OpenBannerLevel(int level) {
    Boot();
    OpenLevelAt("fruit_veg", level);
    ASSERT_TRUE(Layout().init);
  }
};

struct BannerGoesCase {
  const char* name;
  double hideSeconds;                              // the network takes it away after this long; 0: never
  std::function<void(game::GameController&)> remove;  // how the game takes it away otherwise
  friend void PrintTo(const BannerGoesCase& c, std::ostream* out) { *out << c.name; }
};

class BannerGoesTest : public BannerLevelTest, public ::testing::WithParamInterface<BannerGoesCase> {};

// A banner level makes room once however often the banner is shown, and moves everything back
// when the banner goes, whoever takes it away.
TEST_P(BannerGoesTest, TheLayoutMakesRoomOnceAndComesBack) {
  // The banner takes its time to load, so the layout can be seen before it.
  EnableAds({{"isBanner", true}}, {{"loadSeconds", 4}, {"bannerHideSeconds", GetParam().hideSeconds}});
  OpenBannerLevel(3);
  ASSERT_EQ(Find("AdvertBanner"), nullptr) << "the banner came before the board";
  const std::vector<float> before = LayoutOf(Layout());
  ASSERT_TRUE(RunUntil([&] { return Layout().shifted; }));
  ASSERT_NE(Find("AdvertBanner"), nullptr);
  const std::vector<float> shifted = LayoutOf(Layout());
  EXPECT_NE(shifted, before);

  Ads().ShowBanner([&](bool shown) {
    if (shown) Layout().ReduceSizeForBanner();
  });
  Layout().ReduceSizeForBanner();
  Frames(2);
  EXPECT_EQ(LayoutOf(Layout()), shifted) << "room is made once";

  if (GetParam().remove) {
    GetParam().remove(Controller());
  } else {
    ASSERT_TRUE(RunUntil([&] { return Find("AdvertBanner") == nullptr; }));
  }
  Frames(2);
  EXPECT_EQ(Find("AdvertBanner"), nullptr);
  EXPECT_FALSE(Layout().shifted);
  EXPECT_EQ(LayoutOf(Layout()), before);
  Layout().DefaultSize();
  EXPECT_EQ(LayoutOf(Layout()), before) << "removing it again changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Removal, BannerGoesTest,
    ::testing::Values(BannerGoesCase{"ByTheGame", 0, [](game::GameController& game) { game.ads->KillBanner(); }},
                      BannerGoesCase{"ByTurningAdvertsOff", 0, [](game::GameController& game) { game.DisableAds(); }},
                      BannerGoesCase{"ByTheNetwork", 3, {}}),
    [](const ::testing::TestParamInfo<BannerGoesCase>& info) { return std::string(info.param.name); });

// Back in the main menu no banner is left over from the level.
TEST_F(BannerLevelTest, TheMainMenuTakesTheBannerAway) {
  EnableAds({{"isBanner", true}}, {{"loadSeconds", 0.05}});
  OpenBannerLevel(3);
  ASSERT_EQ(Do("until AdvertBanner/Strip 2"), "");
  ASSERT_EQ(Do("click Canvas/Game/MenuActions/Menu"), "");
  ASSERT_EQ(Do("click Canvas/Popups/MenuPopup/Panel/MainMenu"), "");
  ASSERT_EQ(Do("until Canvas/Menu 5"), "");
  Frames(5);
  EXPECT_EQ(Find("AdvertBanner"), nullptr);
}

// Only every third level carries the banner.
TEST_F(BannerLevelTest, LevelsBetweenBannerLevelsHaveNone) {
  EnableAds({{"isBanner", true}});
  OpenBannerLevel(4);
  Frames(120);
  EXPECT_EQ(Find("AdvertBanner"), nullptr);
  EXPECT_TRUE(Network().bannerLoads.empty());
  EXPECT_FALSE(Layout().shifted);
}

TEST_F(BannerLevelTest, TheLettersOfABannerLevelStayClickable) {
  EnableAds({{"isBanner", true}});
  OpenBannerLevel(3);
  ASSERT_TRUE(RunUntil([&] { return Layout().shifted && Find("AdvertBanner"); }));
  Frames(10);
  ClickWord(LevelStateController::rightAnswerNoSpaces);
  ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 5"), "");
}

// --- No banner over a win screen ------------------------------------------------------------------

struct WinBannerCase {
  const char* name;
  bool simpleScreen;
  bool loadsLate;  // the banner's load answers only after the level was solved
  const char* continueButton;
  friend void PrintTo(const WinBannerCase& c, std::ostream* out) { *out << c.name; }
};

class WinScreenBannerTest : public BannerLevelTest, public ::testing::WithParamInterface<WinBannerCase> {};

// A banner over the win screen would sit on its buttons, where a tap counts as a banner click:
// one shown during play goes with the win screen, and one that loads later is never shown.
TEST_P(WinScreenBannerTest, NoBannerWhileTheWinScreenIsUp) {
  const WinBannerCase& c = GetParam();
  EnableAds({{"isBanner", true}, {"simplifiedWinPopup", c.simpleScreen}}, {{"loadSeconds", c.loadsLate ? 6 : 0.05}});
  OpenBannerLevel(3);
  if (!c.loadsLate) ASSERT_TRUE(RunUntil([&] { return Find("AdvertBanner") != nullptr; }));
  Type(LevelStateController::rightAnswerNoSpaces);
  ASSERT_EQ(Do(std::string("until ") + c.continueButton + " 5"), "");
  if (c.loadsLate) {
    ASSERT_FALSE(Network().IsBannerLoaded()) << "the banner loaded before the level was solved";
    ASSERT_TRUE(RunUntil([&] { return Network().IsBannerLoaded(); }));
  }
  ASSERT_EQ(Do("wait 1.5"), "");  // the win screen settles before its buttons answer
  EXPECT_EQ(Find("AdvertBanner"), nullptr);
  EXPECT_FALSE(Layout().shifted);
  ASSERT_EQ(Do(std::string("click ") + c.continueButton), "");
  WaitUntilPlayable();
  EXPECT_EQ(LevelStateController::currentLevel.index, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WinScreenBannerTest,
    ::testing::Values(WinBannerCase{"FullLoadsLate", false, true, "Canvas/Popups/WinPopup/Continue"},
                      WinBannerCase{"SimpleLoadsLate", true, true, "Canvas/Popups/SimpleWinPopup/Panel/Continue"},
                      WinBannerCase{"FullShownBefore", false, false, "Canvas/Popups/WinPopup/Continue"},
                      WinBannerCase{"SimpleShownBefore", true, false, "Canvas/Popups/SimpleWinPopup/Panel/Continue"}),
    [](const ::testing::TestParamInfo<WinBannerCase>& info) { return std::string(info.param.name); });

// --- Nothing of the board behind the banner ------------------------------------------------------

struct BannerGeometryCase {
  bool onTop;
  int width;
  int height;
  friend void PrintTo(const BannerGeometryCase& c, std::ostream* out) {
    *out << (c.onTop ? "top " : "bottom ") << c.width << "x" << c.height;
  }
};

class BannerGeometryTest : public BannerLevelTest, public ::testing::WithParamInterface<BannerGeometryCase> {
 protected:
  static engine::Rect ScreenRect(const engine::Object& object) {
    return engine::ui::Screen::ToScreenRect(object.rect().WorldBounds());
  }
  static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.5f && h > 0.5f;
  }
  static bool Draws(const engine::Object& object) {
    for (const auto& component : object.components()) {
      const std::string type = component->TypeName();
      if ((type == "Image" || type == "Text") && component->isActiveAndEnabled()) return true;
    }
    return false;
  }
  // Every drawn element of the level screen's play panel that meets the banner.
  std::vector<std::string> Covered() {
    std::vector<std::string> covered;
    const engine::Rect banner = ScreenRect(*Find("AdvertBanner/Strip"));
    std::function<void(const engine::Object&, const std::string&)> visit = [&](const engine::Object& object,
                                                                               const std::string& path) {
      if (!object.activeInHierarchy()) return;
      if (Draws(object) && Overlap(ScreenRect(object), banner)) covered.push_back(path);
      for (const auto& child : object.children()) visit(*child, path + "/" + child->name());
    };
    visit(*Find("Canvas/Game"), "Canvas/Game");
    return covered;
  }
};

// The first level of every board the shipped pack has (letters or variants, one or two rows of
// slots, a plain picture or a picture mode with its action button in the bottom row), a banner at
// either edge, a narrow phone and a tall one with a cut-out.
TEST_P(BannerGeometryTest, NothingOfTheBoardHidesBehindTheBanner) {
  const BannerGeometryCase& c = GetParam();
  EnableAds({{"isBanner", true}, {"bannerEachLevel", 1}, {"bannerOnTop", c.onTop}}, {{"loadSeconds", 0.05}});
  width_ = c.width;
  height_ = c.height;
  Boot();
  std::map<std::tuple<game::AnswerType, bool, bool>, std::pair<std::string, int>> boards;
  for (const game::Category& category : *Controller().Categories) {
    for (const game::Level& level : category.Levels) {
      const bool twoRows = !LevelStateController::GetSecondLine(engine::unicode::ToLower(level.rightAnswer)).empty();
      const bool pictureMode = level.gameType != game::GameMode::Default;
      boards.try_emplace({level.AnswerType(), twoRows, pictureMode}, category.folderName, level.index);
    }
  }
  for (const auto& [kind, level] : boards) {
    SCOPED_TRACE(level.first + " " + std::to_string(level.second));
    StoreLevel(level.first, level.second);
    Controller().CurrentCategory = Controller().GetCategoryByName(level.first);
    engine::World::Current().LoadScene(1);
    // The board has appeared once play begins.
    ASSERT_TRUE(RunUntil([&] {
      return Screen() && !LevelStateController::isPaused && Layout().shifted && Find("AdvertBanner/Strip");
    }));
    Frames(2);
    EXPECT_EQ(Covered(), std::vector<std::string>{});
    Ads().KillBanner();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, BannerGeometryTest,
                         ::testing::Values(BannerGeometryCase{false, 540, 960}, BannerGeometryCase{true, 540, 960},
                                           BannerGeometryCase{false, 1080, 2340}, BannerGeometryCase{true, 1080, 2340}),
                         [](const ::testing::TestParamInfo<BannerGeometryCase>& info) {
                           return std::string(info.param.onTop ? "Top" : "Bottom") + std::to_string(info.param.width) +
                                  "x" + std::to_string(info.param.height);
                         });

}  // namespace

namespace {

using BannerLookTest = AdsPlayFixture;

// Writes screenshots of a banner level when GLIMPSE_SHOTS names a folder: a look, not a check.
// GLIMPSE_SHOTS_CATEGORY, _LEVEL and _LANGUAGE choose the level, GLIMPSE_SHOTS_BANNER=top puts the
// banner at the top, GLIMPSE_SHOTS_SIZE sets the screen.
TEST_F(BannerLookTest, ABannerLevel) {
  const std::string dir = ShotOption("GLIMPSE_SHOTS", "");
  if (dir.empty()) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  EnableAds({{"isBanner", true}, {"bannerEachLevel", 1}, {"bannerOnTop", ShotOption("GLIMPSE_SHOTS_BANNER") == "top"}},
            {{"loadSeconds", 0.05}});
  ApplyShotSize();
  WritePreferences("{\"lang_chosen\": 1, \"language\": \"" + ShotOption("GLIMPSE_SHOTS_LANGUAGE", "english") + "\"}");
  Boot();
  const std::string category = ShotOption("GLIMPSE_SHOTS_CATEGORY", "fruit_veg");
  StoreLevel(category, std::stoi(ShotOption("GLIMPSE_SHOTS_LEVEL", "1")));
  OpenAndWaitForPicture(category);
  ASSERT_TRUE(RunUntil([&] { return !LevelStateController::isPaused && Find("AdvertBanner/Strip") != nullptr; }));
  Frames(30);
  Do("screenshot " + dir + "/banner-1-level.png");
  Do("click Canvas/Game/MenuActions/Hints");
  Frames(30);
  Do("screenshot " + dir + "/banner-2-hints.png");
  Do("key escape");
  Frames(20);
  Do("click Canvas/Game/MenuActions/Menu");
  Frames(30);
  Do("screenshot " + dir + "/banner-3-menu.png");
}

}  // namespace

namespace {

struct ScreenCase {
  int width;
  int height;
  bool cutOut;
  friend void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }
};

std::string ScreenName(const ::testing::TestParamInfo<ScreenCase>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class CutOutRuleTest : public ::testing::TestWithParam<ScreenCase> {};

// 19.5:9 phones and taller have a camera cut-out in the top edge; 16:9 to 19:9 screens do not.
TEST_P(CutOutRuleTest, TallPhonesHaveACutOut) {
  EXPECT_EQ(game::GameSceneCanvasBehavior::HasTopCutOut(GetParam().width, GetParam().height), GetParam().cutOut);
}

INSTANTIATE_TEST_SUITE_P(Screens, CutOutRuleTest,
                         ::testing::Values(ScreenCase{540, 960, false}, ScreenCase{1440, 2960, false},
                                           ScreenCase{1080, 2280, false}, ScreenCase{1125, 2436, true},
                                           ScreenCase{1080, 2340, true}, ScreenCase{1080, 2400, true}),
                         ScreenName);

// The vertical position the level scene gives the element Canvas/Game/`name`.
float AuthoredY(const std::string& name) {
  const auto scene = nlohmann::json::parse(std::ifstream(std::string(GLIMPSE_SOURCE_DIR) + "/assets/Scenes/Level.json"));
  auto child = [](const nlohmann::json& children, const std::string& wanted) {
    return *std::find_if(children.begin(), children.end(), [&](const nlohmann::json& c) { return c["name"] == wanted; });
  };
  const auto game = child(child(scene["objects"], "Canvas")["children"], "Game");
  const auto rect = child(game["children"], name).value("rect", nlohmann::json::object());
  return rect.value("position", nlohmann::json::array({0, 0}))[1].get<float>();
}

class CutOutLayoutTest : public LevelPlayFixture, public ::testing::WithParamInterface<ScreenCase> {};

// On a phone with a cut-out the whole top row (the bar, the level number and the simplified menu's
// buttons) comes down out of its way; the board stays.
TEST_P(CutOutLayoutTest, TheTopRowComesDownTogether) {
  width_ = GetParam().width;
  height_ = GetParam().height;
  OpenLevel("fruit_veg");
  const float shift = GetParam().cutOut ? -58.0f : 0.0f;
  for (const char* name : {"TopMenu", "Level", "MenuActions", "CoinsActions"}) {
    EXPECT_FLOAT_EQ(FindAny(std::string("Canvas/Game/") + name)->rect().anchoredPosition().y, AuthoredY(name) + shift)
        << name;
  }
  EXPECT_FLOAT_EQ(Find("Canvas/Game/Letters")->rect().anchoredPosition().y, AuthoredY("Letters"));
}

INSTANTIATE_TEST_SUITE_P(Screens, CutOutLayoutTest,
                         ::testing::Values(ScreenCase{540, 960, false}, ScreenCase{1080, 2340, true}), ScreenName);

}  // namespace
