/*
 * Drives the main menu as a player would, by clicks, keys and wheel turns on object paths, and
 * checks the texts, visibility, transparency and stored preferences that result. A test that needs
 * other settings first copies the resources and edits the copy, then starts the app, writes
 * preferences if needed and boots to the end. After an action it runs a few frames, so that
 * popups, lists and scene loads can settle before they are read. Preferences outlive a restart
 * within a test, which is how the choices of language and sound are shown to persist.
 */
#include <functional>

#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/input/Input.h"
#include "game/menus/CategorySelection.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/LanguagesPopup.h"
#include "game/services/OnOffSwitch.h"
#include "game/services/SoundsController.h"
#include "game/services/ThemeColors.h"
#include "tests/play/PlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;



// Helpers shared by the menu tests. They read the scene by path at the moment of the call, so a
// result describes the last frame run and must be read again after a click or a reload.
class MenuTest : public PlayFixture {
 protected:
  // An earlier test's copy of the resources must not linger: read the real tree unless copied.
  void SetUp() override {
    PlayFixture::SetUp();
    resources_ = fs::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources";
  }
  fs::path Settings(const std::string& name) { return resources_ / "details" / "settings" / (name + ".json"); }
  // Reads, changes and writes back the whole settings file under resources_. SetUp points that at
  // the source tree, so a test calls CopyResources() first, or the edit would land in the real
  // assets. The tests do this before Start(), so the app boots with the edited values.
  void EditGameSettings(const std::function<void(Json&)>& edit) {
    Json game = ReadJson(Settings("Game"));
    edit(game);
    WriteJson(Settings("Game"), game);
  }
  // Boots to the menu with the language already chosen, so no popup covers it.
  void BootToMenu() {
    ASSERT_TRUE(Start());
    // Set between Start() and BootToEnd(): booting without it ends with the language list open
    // over the menu, as the first test shows.
    engine::Preferences::SetInt("lang_chosen", 1);
    ASSERT_TRUE(BootToEnd());
    Frames(5);
  }
  std::string Title() { return TextAt(std::string(kFrame) + "/TitleBar/Title"); }
  // A missing object counts as inactive, so false does not tell hidden from absent. Where the
  // difference matters, a test compares Find() with nullptr instead.
  bool Active(const std::string& path) {
    engine::Object* object = Find(path);
    return object && object->activeInHierarchy();
  }
  size_t ShownButtons() {
    size_t count = 0;
    // Buttons of the previous list may still be children while they wait to be destroyed, so those
    // are left out; each comparison adds 0 or 1. The column itself must exist, since its pointer
    // is not checked.
    for (const auto& child : Find(kButtons)->children()) count += child->activeSelf() && !child->IsDestroyPending();
    return count;
  }
  std::string Button(int index, const std::string& part) {
    return TextAt(std::string(kButtons) + "/CategoryButton[" + std::to_string(index) + "]/" + part);
  }
  // The object must exist and carry an Image; a test uses this on paths it knows are on screen.
  float Alpha(const std::string& path) { return Find(path)->GetComponent<engine::ui::Image>()->color().a; }
  void ExpectNoWarnings() {
    // Adds one failure for each logged line without stopping, so a single run reports them all. It
    // belongs after the steps whose log it should cover.
    for (const auto& line : Logged()) ADD_FAILURE() << "unexpected log line: " << line;
  }
};

// Row 0 of the list is English and row 1 German. Choosing another language stores it and reloads
// the app's menu, so the test has to boot to the end a second time before it reads the German
// texts.
TEST_F(MenuTest, FirstStartOffersTheLanguagesAndGermanReloadsIntoAGermanMenu) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  Frames(5);
  ASSERT_TRUE(Active(kFrame));
  EXPECT_EQ(Title(), "Language");
  EXPECT_EQ(TextAt(std::string(kContent) + "/LanguagesPopup/LanguageRow[1]/Text"), "Deutsch");
  EXPECT_EQ(TextAt("Canvas/Menu/Buttons/Column/Play/Text"), "Play");

  ASSERT_EQ(Do("click " + std::string(kContent) + "/LanguagesPopup/LanguageRow[1]"), "");
  EXPECT_EQ(engine::Preferences::GetInt("lang_chosen"), 1);
  EXPECT_EQ(engine::Preferences::GetString("language"), "german");
  Frames(3);
  ASSERT_TRUE(BootToEnd());
  Frames(5);
  EXPECT_EQ(Controller().CurrentLocalization.filename, "german");
  EXPECT_EQ(TextAt("Canvas/Menu/Buttons/Column/Play/Text"),
            Controller().GetLocalizedValue(game::LocalizationItemType::play_button));
  // The comparison above would also hold if the localization had fallen back to English, so the
  // text must differ from the English one too.
  EXPECT_NE(TextAt("Canvas/Menu/Buttons/Column/Play/Text"), "Play");
  EXPECT_FALSE(Active(kFrame)) << "the language was chosen, so it is not offered again";
  ExpectNoWarnings();
}

// Two ways out of the list, choosing the language already in use and pressing escape, must both
// mark the language as chosen and leave it English, with no reload in between.
TEST_F(MenuTest, ChoosingTheCurrentLanguageOrClosingTheListOnlyCloses) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  Frames(5);
  ASSERT_EQ(Do("click " + std::string(kContent) + "/LanguagesPopup/LanguageRow[0]"), "");
  Frames(3);
  EXPECT_FALSE(Active(kFrame));
  EXPECT_EQ(engine::Preferences::GetInt("lang_chosen"), 1);
  EXPECT_EQ(Controller().CurrentLocalization.filename, "english");

  // The first half has stored 1, which would keep the list away. Resetting it before the restart
  // makes the next boot offer the list again.
  engine::Preferences::SetInt("lang_chosen", 0);
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  Frames(5);
  ASSERT_TRUE(Active(kFrame));
  ASSERT_EQ(Do("key escape"), "");
  Frames(2);
  EXPECT_FALSE(Active(kFrame));
  EXPECT_EQ(engine::Preferences::GetInt("lang_chosen"), 1);
  ExpectNoWarnings();
}

// Both popups are due on this start, since no language is chosen yet and consent is switched on.
// The consent notice holds the frame, ignores escape, and hands over to the language list once it
// is confirmed.
TEST_F(MenuTest, ConsentComesFirstAndTheLanguagesFollowFromTheQueue) {
  CopyResources();
  EditGameSettings([](Json& game) {
    game["GDPRconsent"] = true;
    game["consentOnStart"] = true;
  });
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  Frames(5);
  EXPECT_EQ(Title(), "Privacy policy");
  EXPECT_FALSE(Active(std::string(kFrame) + "/TitleBar/Close")) << "not closable before it is confirmed";
  ASSERT_EQ(Do("key escape"), "");
  Frames(2);
  EXPECT_EQ(Title(), "Privacy policy");

  ASSERT_EQ(Do("click " + std::string(kContent) + "/GdprConfirmPopup/Buttons/Confirm"), "");
  Frames(3);
  EXPECT_EQ(engine::Preferences::GetInt("confirmed"), 1);
  EXPECT_EQ(Title(), "Language") << "without an ad network the notice closes and the queued list shows";
  EXPECT_TRUE(Active(std::string(kFrame) + "/TitleBar/Close"));
  EXPECT_FALSE(Active(std::string(kFrame) + "/TitleBar/Back"));
  // The confirmed popup must be gone from the scene, not merely hidden behind the list in the same
  // frame.
  EXPECT_EQ(Find(std::string(kContent) + "/GdprConfirmPopup"), nullptr);
  ExpectNoWarnings();
}

TEST_F(MenuTest, SubcategoryTreeShowsProgressLocksAndNavigatesBack) {
  BootToMenu();
  // Three levels of "animals" solved.
  game::LevelInfo progress;
  progress.directoryName = "animals";
  // The level to play next, counted from 1, so 4 means levels 1 to 3 are solved and the card later
  // reads 3/24.
  progress.currentLevel = 4;
  Controller().SaveGameState(progress);

  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
  Frames(3);
  EXPECT_FALSE(Active("Canvas/Menu/Buttons"));
  ASSERT_EQ(ShownButtons(), 5u);
  EXPECT_EQ(Button(0, "Name/Text"), "Nature");
  // A folder counts its finished categories, not levels: Nature holds four, and animals with 3 of
  // 24 levels solved is not finished, so the count stays at 0.
  EXPECT_EQ(Button(0, "Bar/Progress/Text"), "0/4");
  EXPECT_TRUE(Active(std::string(kButtons) + "/CategoryButton[0]/Bar/Progress/Text/Folder"));
  EXPECT_EQ(Button(2, "Bar/Progress/Text"), "Topics to finish first: 1");
  const float themeAlpha = Controller().GetColor(game::ThemeColorEnum::LightText).a;
  // A locked card is drawn 0.4 below the theme colour's own alpha, while the open card next to it
  // keeps the full value.
  EXPECT_FLOAT_EQ(Alpha(std::string(kButtons) + "/CategoryButton[2]"), themeAlpha - 0.4f);
  EXPECT_FLOAT_EQ(Alpha(std::string(kButtons) + "/CategoryButton[0]"), themeAlpha);
  // The dimming follows every application of the theme colour.
  Find(std::string(kButtons) + "/CategoryButton[2]")->GetComponent<game::SpriteColor>()->ChangeColor(game::ThemeColorEnum::LightText);
  Frames(2);
  EXPECT_FLOAT_EQ(Alpha(std::string(kButtons) + "/CategoryButton[2]"), themeAlpha - 0.4f);

  ASSERT_EQ(Do("click " + std::string(kButtons) + "/CategoryButton[2]"), "");
  Frames(2);
  EXPECT_EQ(ShownButtons(), 5u) << "a locked node does not open";

  ASSERT_EQ(Do("click " + std::string(kButtons) + "/CategoryButton[0]"), "");
  Frames(2);
  EXPECT_EQ(TextAt("Canvas/Menu/Categories/Header/Title"), "Nature");
  ASSERT_EQ(ShownButtons(), 4u);
  EXPECT_EQ(Button(0, "Name/Text"), "Animals");
  EXPECT_EQ(Button(0, "Bar/Progress/Text"), "3/24");
  EXPECT_FALSE(Active(std::string(kButtons) + "/CategoryButton[0]/Bar/Progress/Text/Folder"));
  engine::RectTransform& bar = Find(std::string(kButtons) + "/CategoryButton[0]/Bar/ProgressBar")->rect();
  // The fill is a full-width bar shifted left by the unsolved share. With 3 of 24 solved that is
  // 0.125 - 1 = -0.875 of its width, which leaves an eighth showing; at 24 of 24 the shift would
  // be 0.
  EXPECT_NEAR(bar.anchoredPosition().x, (3.0f / 24.0f - 1) * bar.rect().width, 1e-3);
  EXPECT_FALSE(Active(std::string(kButtons) + "/CategoryButton[1]/Bar/ProgressBar"))
      << "nothing solved shows no fill, not even a sliver at the bar's edge";

  // The first press climbs from Nature to the root list, and only the second leaves the categories
  // for the main buttons.
  ASSERT_EQ(Do("click Canvas/Menu/Categories/Header/Back"), "");
  Frames(2);
  EXPECT_EQ(TextAt("Canvas/Menu/Categories/Header/Title"), "Select a category");
  EXPECT_EQ(ShownButtons(), 5u);
  ASSERT_EQ(Do("click Canvas/Menu/Categories/Header/Back"), "");
  Frames(2);
  EXPECT_TRUE(Active("Canvas/Menu/Buttons"));
  EXPECT_FALSE(Active("Canvas/Menu/Categories"));
  ExpectNoWarnings();
}

TEST_F(MenuTest, FlatTreeListsCategoriesAndAnUnlockedOneStartsTheGame) {
  CopyResources();
  EditGameSettings([](Json& game) { game["enableSubcategories"] = false; });
  // Without subcategories a category's pictures sit at content/FOLDER.
  const Json content = ReadJson(resources_ / "details" / "localizations" / "english.json");
  // Moves each category's folder up one level to match the flat layout. This needs the copied
  // resources, since a rename in the source tree would move the real pictures, and it runs before
  // the boot so the app finds them in place.
  for (const auto& sub : content["subCategories"]) {
    for (const auto& folder : sub["subcategories"]) {
      fs::rename(resources_ / "content" / sub["name"].get<std::string>() / folder.get<std::string>(),
                 resources_ / "content" / folder.get<std::string>());
    }
  }
  BootToMenu();
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
  Frames(3);
  ASSERT_EQ(ShownButtons(), Controller().Categories->size());
  EXPECT_EQ(Button(0, "Name/Text"), "Animals");
  EXPECT_EQ(Button(0, "Bar/Progress/Text"), "0/24");
  const game::Category& first = Controller().Categories->front();
  // With one category before it, a locked card names that category and its remaining levels, here
  // its full length as nothing is solved. Card 5 has five unfinished ones before it and shows
  // their number instead.
  EXPECT_EQ(Button(1, "Bar/Progress/Text"), "Finish " + first.localizedName + " first\nLevels left: " + std::to_string(first.Length()));
  EXPECT_EQ(Button(5, "Bar/Progress/Text"), "Categories to finish first: 5");

  ASSERT_EQ(Do("click Canvas/Menu/Categories/Header/Back"), "");
  Frames(2);
  EXPECT_TRUE(Active("Canvas/Menu/Buttons")) << "back from the root leaves the panel at once";
  // Checked before the click that opens the level scene, so this covers the menu's own log lines
  // and not those of the level.
  ExpectNoWarnings();

  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
  Frames(3);
  ASSERT_EQ(Do("click " + std::string(kButtons) + "/CategoryButton[0]"), "");
  Frames(3);
  EXPECT_EQ(Controller().CurrentCategory.folderName, "animals");
  EXPECT_EQ(engine::World::Current().Find("Canvas/Menu"), nullptr) << "scene 1 replaced the menu";
}

TEST_F(MenuTest, SoundsButtonDimsPersistsAndStartsDimmed) {
  BootToMenu();
  const std::string sounds = "Canvas/Menu/Buttons/Bottom/Sounds";
  const float bright = Alpha(sounds);
  ASSERT_EQ(Do("click " + sounds), "");
  EXPECT_FLOAT_EQ(Alpha(sounds), bright - 0.5f);
  // The fallback of 1 is the opposite of the expected value, so a preference that was never
  // written fails here instead of passing by default.
  EXPECT_EQ(engine::Preferences::GetInt("Music", 1), 0);
  EXPECT_EQ(engine::Preferences::GetInt("Sounds", 1), 0);

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  Frames(5);
  EXPECT_FALSE(game::SoundsController::instance()->isMusic);
  EXPECT_FALSE(game::SoundsController::instance()->isSounds);
  EXPECT_FLOAT_EQ(Alpha(sounds), bright - 0.5f);

  // Switching music back on in the settings brightens the menu's button.
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Bottom/Settings"), "");
  Frames(3);
  const std::string music = std::string(kContent) + "/SettingsPopup/Music";
  // The pointer is used again after the click on the row, so the popup has to stay open and keep
  // its objects for as long as it is read.
  const auto* musicSwitch = Find(music + "/Switch")->GetComponent<game::OnOffSwitch>();
  EXPECT_FALSE(musicSwitch->IsOn()) << "the switch shows music off";
  EXPECT_FLOAT_EQ(Alpha(music), Controller().GetColor(game::ThemeColorEnum::Primary).a) << "the row itself stays bright";
  ASSERT_EQ(Do("click " + music), "");
  EXPECT_TRUE(musicSwitch->IsOn());
  EXPECT_TRUE(game::SoundsController::instance()->isMusic);
  // Pressing the Music row alone is enough to bring the speaker button back to full alpha.
  EXPECT_FLOAT_EQ(Alpha(sounds), bright);
  EXPECT_EQ(engine::Preferences::GetInt("Music", 0), 1);
  ExpectNoWarnings();
}

// The speaker silences everything and brings back only what it silenced: music switched off in
// the settings stays off, within one run and with a restart between the two presses.
class SpeakerTest : public MenuTest, public ::testing::WithParamInterface<bool> {
 protected:
  // Runs frames until `done` holds, within a generous game time.
  bool WaitFor(const std::function<bool()>& done) {
    // Tests the condition before each frame, and once more at the end so that the last frame's
    // effect still counts. It returns false after 600 frames without success, which the caller has
    // to assert.
    for (int frame = 0; frame < 600 && !done(); ++frame) Frames(1);
    return done();
  }
};

// Music goes off in the settings, the first speaker press then silences the effects, and the
// second must bring back the effects alone. With the parameter set, the app restarts between the
// presses, so what the speaker silenced has to be remembered in storage.
TEST_P(SpeakerTest, TheSpeakerLeavesMusicSwitchedOffInTheSettingsOff) {
  const bool restartBetween = GetParam();
  const std::string sounds = "Canvas/Menu/Buttons/Bottom/Sounds";
  BootToMenu();
  const float bright = Alpha(sounds);
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Bottom/Settings"), "");
  const std::string music = std::string(kContent) + "/SettingsPopup/Music";
  ASSERT_EQ(Do("until " + music + " 5"), "");
  ASSERT_EQ(Do("click " + music), "");
  ASSERT_FALSE(game::SoundsController::instance()->isMusic);
  ASSERT_EQ(Do("key escape"), "");
  // The popup has to be gone before the speaker button beneath it is clicked.
  ASSERT_TRUE(WaitFor([&] { return !Active(kFrame); }));
  ASSERT_EQ(Do("click " + sounds), "");
  EXPECT_FLOAT_EQ(Alpha(sounds), bright - 0.5f);
  EXPECT_FALSE(game::SoundsController::instance()->isSounds);
  if (restartBetween) {
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(BootToEnd());
    // After a restart the shared controller may not exist yet, so the pointer is tested before
    // IsStarted() is called on it.
    ASSERT_TRUE(WaitFor([] { return game::SoundsController::instance() && game::SoundsController::instance()->IsStarted(); }));
    // Stops the test if the button came back bright, because the next press would then silence the
    // sounds rather than restore them.
    ASSERT_FLOAT_EQ(Alpha(sounds), bright - 0.5f);
  }

  ASSERT_EQ(Do("click " + sounds), "");
  EXPECT_FLOAT_EQ(Alpha(sounds), bright);
  // Taken after the optional restart, which brings a new controller, and not used past the restart
  // below.
  const game::SoundsController& controller = *game::SoundsController::instance();
  EXPECT_TRUE(controller.isSounds);
  EXPECT_FALSE(controller.isMusic);
  EXPECT_TRUE(controller.musicPlayer.mute());
  ASSERT_TRUE(Restart());
  const Json prefs = ReadJson(DataFile("prefs.json"));
  // Reads the file on disk rather than the running app's values. The fallback of -1 matches
  // neither expectation, so a missing key fails both checks.
  EXPECT_EQ(prefs.value("Music", -1), 0) << prefs.dump();
  EXPECT_EQ(prefs.value("Sounds", -1), 1) << prefs.dump();
  ExpectNoWarnings();
}

INSTANTIATE_TEST_SUITE_P(Presses, SpeakerTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "RestartBetween" : "OneRun"); });

// The flag works for one visit: the first load of the menu scene opens the categories and clears
// it, so the second load shows the main buttons again.
TEST_F(MenuTest, ReturningFromACompletedCategoryOpensTheCategoriesOnce) {
  BootToMenu();
  Controller().IsCategoryCompleted = true;
  engine::World::Current().LoadScene(0);
  Frames(5);
  EXPECT_TRUE(Active("Canvas/Menu/Categories"));
  EXPECT_FALSE(Controller().IsCategoryCompleted);
  engine::World::Current().LoadScene(0);
  Frames(5);
  EXPECT_TRUE(Active("Canvas/Menu/Buttons"));
}

TEST_F(MenuTest, MoreGamesButtonShowsOnAColdStartAndAfterALanguageReload) {
  CopyResources();
  EditGameSettings([](Json& game) {
    game["isMoreGamesEnabled"] = true;
    game["moreGamesItems"] = Json::array({{{"gameName", "Other game"},
                                           {"gameLink", "https://play.google.com/store/apps/details?id=org.other"},
                                           {"gameDescription", ""},
                                           {"gamePicture", "ui/star"}}});
  });
  const std::string button = "Canvas/Menu/Buttons/Column/MoreGames";
  BootToMenu();
  EXPECT_TRUE(Active(button)) << "cold start";
  ASSERT_EQ(Do("click " + button), "");
  Frames(3);
  EXPECT_EQ(TextAt(std::string(kContent) + "/MoreGamesPopup/MoreGamesRow[0]/row/nameBack/name"), "Other game");
  ASSERT_EQ(Do("key escape"), "");
  Frames(2);

  // Opened directly through the controller, because BootToMenu() has marked the language as chosen
  // and the menu does not offer the list by itself.
  Controller().popup()->Open<game::LanguagesPopup>(game::ThemeColorEnum::Normal);
  Frames(3);
  ASSERT_EQ(Do("click " + std::string(kContent) + "/LanguagesPopup/LanguageRow[1]"), "");
  Frames(3);
  ASSERT_TRUE(BootToEnd());
  Frames(5);
  ASSERT_EQ(Controller().CurrentLocalization.filename, "german");
  EXPECT_TRUE(Active(button)) << "after the reload";
}

// A wheel turn no mouse could make (a script, a broken driver) moves the list to its end, not to
// infinity: the cards stay in view and the wheel brings the list back to its top.
TEST_F(MenuTest, AWheelTurnOfAnyLengthKeepsTheCategoryCardsInView) {
  BootToMenu();
  ASSERT_EQ(Do("click Canvas/Menu/Buttons/Column/Play"), "");
  ASSERT_EQ(Do("until " + std::string(kButtons) + "/CategoryButton[0]"), "");
  const std::string list = "Canvas/Menu/Categories/List";
  const engine::Rect view = Find(list + "/Viewport")->rect().WorldBounds();
  // Counts the cards that overlap the viewport even partly. The viewport's bounds are taken once,
  // as the cards move while scrolling and the viewport does not.
  const auto cardsInView = [&] {
    size_t shown = 0;
    for (const auto& card : Find(kButtons)->children()) shown += card->rect().WorldBounds().Overlaps(view);
    return shown;
  };
  const auto runUntil = [&](const std::function<bool()>& done) {
    for (int frame = 0; frame < 600 && !done(); ++frame) app_->RunFrame();
    return done();
  };
  const size_t atTheTop = cardsInView();
  // Guards the later checks: with no card in view at the start, finding the same number at the end
  // would prove nothing.
  ASSERT_GT(atTheTop, 0u);
  const engine::Vec2 top = Find(kButtons)->rect().anchoredPosition();

  // The turns go to one end and then the other. 1e38 is still finite in a float, whose limit is
  // about 3.4e38, but multiplying it by 4 would already give infinity.
  for (const char* notches : {"1e38", "-1e38"}) {
    ASSERT_EQ(Do("scroll " + list + " " + notches), "");
    EXPECT_TRUE(runUntil([&] { return cardsInView() > 0; })) << notches << " notches emptied the list";
  }
  const engine::Vec2 back = Find(kButtons)->rect().anchoredPosition();
  EXPECT_TRUE(runUntil([&] { return Find(kButtons)->rect().anchoredPosition() == top; }))
      << "the list rests at " << back.x << ", " << back.y << " instead of its top";
  EXPECT_EQ(cardsInView(), atTheTop);
  ExpectNoWarnings();
}

}  // namespace
