/*
 * Boots the game, sends it key presses and checks which screen, popup or level layer answers them,
 * so that one press acts on one layer only. The fixture pairs each key press with a frame of
 * running time; the tests then look up scene objects by path and ask for the focused button, the
 * front key scope and the static level state. Tables of cases put popups, win screens and level
 * layers through the same sequence of keys. Settings and preferences are written before the game
 * boots, and a level is opened only once the menu is up.
 */
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/Quit.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyScope.h"
#include "game/modes/PlanksManager.h"
#include "game/popups/AboutPopup.h"
#include "game/popups/ErrorPopup.h"
#include "game/popups/GdprAdsPopup.h"
#include "game/popups/GdprConfirmPopup.h"
#include "game/popups/GenericPopupController.h"
#include "game/popups/LanguagesPopup.h"
#include "game/popups/MonetizationPopup.h"
#include "game/popups/MoreGamesPopup.h"
#include "game/popups/PrivacyPopup.h"
#include "game/popups/RatePopup.h"
#include "game/popups/SavedProgressPopup.h"
#include "game/popups/SettingsPopup.h"
#include "game/popups/SuggetGPGamesPopup.h"
#include "game/services/Education.h"
#include "game/services/EducationPopup.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

using engine::ui::KeyNavigation;
using engine::ui::KeyScope;
using game::LevelStateController;
using game::ThemeColorEnum;

constexpr const char* kMenuButtons = "Canvas/Menu/Buttons";
constexpr const char* kCategories = "Canvas/Menu/Categories";
constexpr const char* kTreeTitle = "Canvas/Menu/Categories/Header/Title";
constexpr const char* kTreeButtons = "Canvas/Menu/Categories/List/Viewport/Buttons";
constexpr const char* kMenuPopup = "Canvas/Popups/MenuPopup";
constexpr const char* kHintsPopup = "Canvas/Popups/HintsPopup";

// Plays the game from the keyboard alone: Escape goes back one screen, Enter presses.
class KeyboardTest : public LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    // Shared tutorial flags outlive a test; every test starts as a fresh run of the game.
    game::Education::showing = false;
    game::Education::timerSet = false;
  }

  // The preferences go in before Start(), so the game comes up in English with the language choice
  // already made. The extra frames let the menu settle before a test sends its first key.
  void BootToMenu() {
    WritePreferences(R"({"lang_chosen": 1, "language": "english"})");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    Frames(3);
  }

  // Opens `folder`'s current level with the tutorials off, so no arrow stands over it.
  void OpenQuietLevel(const std::string& folder, int level = 1) {
    // Changed ahead of the boot, so the game starts with the tutorials already off.
    ChangeSettings({{"enableEducation", false}});
    BootToMenu();
    OpenLevelAt(folder, level);
  }

  // Do() answers with an empty string when the command worked. The frame after it gives the game
  // time to react, so callers can check the result at once; slower changes need further Frames()
  // or a wait.
  void Press(const std::string& key) {
    ASSERT_EQ(Do("key " + key), "");
    Frames(1);
  }

  // A path that leads nowhere counts as not shown, and so does an object already marked for
  // destruction, which can still be found in the tree after it was closed.
  bool Shown(const std::string& path) const {
    engine::Object* object = FindAny(path);
    return object && object->activeInHierarchy() && !object->IsDestroyPending();
  }
  // Gives an empty string when nothing has the focus, so callers can compare names without a null
  // check.
  std::string FocusedName() const {
    engine::ui::Button* focused = KeyNavigation::Focused();
    return focused ? focused->gameObject().name() : "";
  }
  static game::GenericPopupController& Popups() { return *Controller().popup(); }
};

TEST_F(KeyboardTest, EnterPlaysAndEscapeWalksBackThroughTheTreeOneStepAPress) {
  BootToMenu();
  Press("return");
  ASSERT_TRUE(Shown(kCategories)) << "Play is the menu's default";
  EXPECT_FALSE(Shown(kMenuButtons));
  const std::string top = TextAt(kTreeTitle);
  // Going one level down gives the tree two steps to walk back: subcategory to category list, then
  // list to menu.
  ASSERT_EQ(Do(std::string("click ") + kTreeButtons + "/CategoryButton[0]"), "");  // a subcategory
  Frames(2);
  // The changed title proves that the click went down a level; without it the check after Escape
  // would pass trivially.
  ASSERT_NE(TextAt(kTreeTitle), top);

  Press("escape");
  EXPECT_EQ(TextAt(kTreeTitle), top) << "back to the category list";
  EXPECT_TRUE(Shown(kCategories));
  Press("escape");
  EXPECT_TRUE(Shown(kMenuButtons)) << "back to the menu";
  EXPECT_FALSE(Shown(kCategories));
  Press("escape");
  EXPECT_TRUE(Shown(kMenuButtons)) << "the menu is the first screen: Escape leaves it be";
  EXPECT_FALSE(engine::platform::QuitRequested());
}

TEST_F(KeyboardTest, TabMovesTheFocusRingThroughTheMenuAndEnterPressesTheFocusedButton) {
  BootToMenu();
  // Nothing has the focus until the first Tab, which is why Enter alone falls to the default
  // button.
  EXPECT_EQ(KeyNavigation::Focused(), nullptr);
  Press("tab");
  const std::string first = FocusedName();
  ASSERT_FALSE(first.empty());
  // The focus has to land in the key scope that the menu's buttons belong to, not in that of some
  // other screen.
  EXPECT_EQ(KeyScope::Of(KeyNavigation::Focused()->gameObject()), KeyScope::Of(*Find(kMenuButtons)));
  Press("tab");
  EXPECT_NE(FocusedName(), first);
  // The limit of 8 turns a missing About button, or a focus that stopped moving, into a failed
  // assertion below instead of an endless loop.
  for (int tab = 0; tab < 8 && FocusedName() != "About"; ++tab) Press("tab");
  ASSERT_EQ(FocusedName(), "About");

  Press("return");
  EXPECT_FALSE(Shown(kCategories)) << "the focused button, not the default, was pressed";
  ASSERT_TRUE(Popups().isOpened);
  EXPECT_NE(Popups().pages().back()->GetComponent<game::AboutPopup>(), nullptr);
  EXPECT_EQ(KeyNavigation::Focused(), nullptr) << "the ring does not follow into the popup";
}

// One row of the popup table: how to open the popup and what the two keys should then find.
struct PopupCase {
  const char* name;
  std::function<void(game::GenericPopupController&)> open;
  const char* defaultButton;  // the name of the button Enter presses; "" for none
  bool escapeCloses;
};

// GoogleTest picks this overload up by argument type and prints the case's name in its messages;
// without it the struct would appear as raw bytes.
void PrintTo(const PopupCase& c, std::ostream* out) { *out << c.name; }

// KeyboardTest already brings in the GoogleTest base class, so only the parameter interface is
// added here.
class EveryPopupTest : public KeyboardTest, public ::testing::WithParamInterface<PopupCase> {};

// Every popup over the menu: Escape closes the popup and nothing beneath it; Enter has its default.
TEST_P(EveryPopupTest, EscapeClosesOnlyThePopupOverTheMenu) {
  const PopupCase& c = GetParam();
  BootToMenu();
  // Opens the category panel first, so that there is a screen beneath the popup which a stray
  // Escape would close.
  Press("return");
  ASSERT_TRUE(Shown(kCategories));
  c.open(Popups());
  Frames(3);
  ASSERT_TRUE(Popups().isOpened);
  KeyScope* top = KeyScope::TopMost();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(&top->gameObject(), Find(kPopup)) << "the frame is the screen in front";
  // No default button is turned into an empty name, which matches the "" in the table, so one
  // comparison serves both kinds of case.
  EXPECT_EQ(top->defaultButton() ? top->defaultButton()->gameObject().name() : "", c.defaultButton);

  Press("escape");
  // Serves both kinds of popup: with escapeCloses true the popup must be gone, with false it must
  // still be open.
  EXPECT_EQ(Popups().isOpened, !c.escapeCloses);
  EXPECT_TRUE(Shown(kCategories)) << "the category panel beneath stays";
}

// The lambdas take auto&, so the type of p depends on a template parameter and the member
// templates need the word "template" before their names. The last argument names each test after
// its case, so case names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Popups, EveryPopupTest,
    ::testing::Values(
        PopupCase{"about", [](auto& p) { p.template Open<game::AboutPopup>(ThemeColorEnum::Primary); }, "", true},
        PopupCase{"error", [](auto& p) { p.template Open<game::ErrorPopup>(ThemeColorEnum::Negative); }, "Reload", true},
        PopupCase{"errorThatCannotBeClosed",
                  [](auto& p) {
                    p.template Open<game::ErrorPopup>(ThemeColorEnum::Negative);
                    // Called on the popup just opened: the same error page as the case above, but
                    // Escape must now leave it open.
                    p.SetCanBeClosed(false);
                  },
                  "Reload", false},
        PopupCase{"adsChoice", [](auto& p) { p.template Open<game::GdprAdsPopup>(ThemeColorEnum::Normal); }, "Yes", true},
        // Never confirmed: the notice cannot be dismissed.
        PopupCase{"consentNotice", [](auto& p) { p.template Open<game::GdprConfirmPopup>(ThemeColorEnum::Positive); },
                  "Confirm", false},
        PopupCase{"languages", [](auto& p) { p.template Open<game::LanguagesPopup>(ThemeColorEnum::Normal); }, "", true},
        PopupCase{"coins", [](auto& p) { p.template Open<game::MonetizationPopup>(ThemeColorEnum::Decorative); }, "", true},
        PopupCase{"moreGames", [](auto& p) { p.template Open<game::MoreGamesPopup>(ThemeColorEnum::Light); }, "", true},
        PopupCase{"privacy", [](auto& p) { p.template Open<game::PrivacyPopup>(ThemeColorEnum::Normal); }, "", true},
        PopupCase{"rate", [](auto& p) { p.template Open<game::RatePopup>(ThemeColorEnum::Positive); }, "Rate", true},
        PopupCase{"settings", [](auto& p) { p.template Open<game::SettingsPopup>(ThemeColorEnum::Normal); }, "", true},
        PopupCase{"settingsThenLanguages",
                  [](auto& p) {
                    p.template Open<game::SettingsPopup>(ThemeColorEnum::Normal);
                    // With two pages on the stack, Escape is still expected to close the popup as
                    // a whole, not to step back to the settings.
                    p.template OpenNextPage<game::LanguagesPopup>();
                  },
                  "", true},
        PopupCase{"cloudSave", [](auto& p) { p.template Open<game::SuggetGPGamesPopup>(ThemeColorEnum::Primary); }, "", true},
        PopupCase{"savedProgress",
                  [](auto& p) { p.template Open<game::SavedProgressPopup>(ThemeColorEnum::Secondary); }, "Yes", true}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, EnterPressesTheDefaultOfThePageOnShowOnly) {
  BootToMenu();
  Popups().Open<game::PrivacyPopup>(ThemeColorEnum::Normal);
  Frames(3);
  // The privacy page has no default, so the "Yes" found after the next page opens can only come
  // from that page.
  EXPECT_EQ(KeyScope::TopMost()->defaultButton(), nullptr);
  Popups().OpenNextPage<game::GdprAdsPopup>();
  Frames(3);
  ASSERT_NE(KeyScope::TopMost()->defaultButton(), nullptr);
  EXPECT_EQ(KeyScope::TopMost()->defaultButton()->gameObject().name(), "Yes");
  // Back on the privacy page, Enter must not press the advert page's hidden Yes.
  ASSERT_EQ(Do(std::string("click ") + kPopup + "/Wrapper/Frame/TitleBar/Back"), "");
  Frames(3);
  EXPECT_EQ(KeyScope::TopMost()->defaultButton(), nullptr);
  Press("return");
  // Back took the stack from two pages to one, and Enter must change nothing: the page stays and
  // the popup stays open.
  EXPECT_EQ(Popups().pages().size(), 1u);
  EXPECT_TRUE(Popups().isOpened);
}

TEST_F(KeyboardTest, TheConsentNoticeIgnoresEscapeUntilEnterConfirmsIt) {
  BootToMenu();
  Popups().Open<game::GdprConfirmPopup>(ThemeColorEnum::Positive);
  Frames(3);
  Press("escape");
  ASSERT_TRUE(Popups().isOpened);
  Press("return");
  // The stored value shows that Enter really pressed Confirm, and that the notice did not close in
  // some other way.
  EXPECT_EQ(engine::Preferences::GetInt("confirmed"), 1);
  EXPECT_FALSE(Popups().isOpened) << "no advert network: confirming closes the notice";
}

// The two win popups differ in the setting that selects them and in the path of their Continue
// button, which serves both to wait for the screen and to check that it stays.
struct WinCase {
  const char* name;
  bool simplified;
  const char* continueButton;
};

void PrintTo(const WinCase& c, std::ostream* out) { *out << c.name; }

class WinScreenKeysTest : public KeyboardTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinScreenKeysTest, EscapeLeavesTheWinScreenAndEnterContinues) {
  const WinCase& c = GetParam();
  // Set before OpenQuietLevel, which changes another setting and then boots, so both are in place
  // when the game starts.
  ChangeSettings({{"simplifiedWinPopup", c.simplified}});
  OpenQuietLevel("fruit_veg");
  // Clicking in the right answer solves the level and so brings up the win screen.
  ClickWord(LevelStateController::rightAnswerNoSpaces);
  ASSERT_EQ(Do(std::string("until ") + c.continueButton + " 5"), "");
  Frames(2);  // the coin counter is drawn over the screen from its first frame

  Press("escape");
  EXPECT_TRUE(Shown(c.continueButton)) << "a solved level has nothing to go back to";
  EXPECT_FALSE(Shown(kMenuPopup));
  Press("return");
  WaitUntilPlayable();
  // OpenQuietLevel opened level 1 by default, so index 2 means that Enter went on to the next
  // level rather than replaying this one.
  EXPECT_EQ(LevelStateController::currentLevel.index, 2);
}

INSTANTIATE_TEST_SUITE_P(WinScreens, WinScreenKeysTest,
                         ::testing::Values(WinCase{"full", false, "Canvas/Popups/WinPopup/Continue"},
                                           WinCase{"simple", true, "Canvas/Popups/SimpleWinPopup/Panel/Continue"}),
                         [](const ::testing::TestParamInfo<WinCase>& info) { return std::string(info.param.name); });

// One row of the layer table; the layer's path is checked both after the opening click and after
// Escape.
struct LevelLayerCase {
  const char* name;
  const char* open;   // the click that brings the layer up
  const char* layer;  // the layer's path
};

void PrintTo(const LevelLayerCase& c, std::ostream* out) { *out << c.name; }

class LevelLayerTest : public KeyboardTest, public ::testing::WithParamInterface<LevelLayerCase> {};

// Every layer over the level: one Escape closes it and opens nothing; the next one opens the
// in-game menu, as the menu button would.
TEST_P(LevelLayerTest, EscapeClosesTheLayerThenOpensTheMenu) {
  const LevelLayerCase& c = GetParam();
  OpenQuietLevel("fruit_veg");
  ASSERT_EQ(Do(c.open), "");
  // Gives the layer time to appear; the assertion below keeps the Escape check from passing on a
  // layer that never opened.
  Frames(10);
  ASSERT_TRUE(Shown(c.layer));

  Press("escape");
  EXPECT_FALSE(Shown(c.layer));
  EXPECT_FALSE(Shown(kMenuPopup)) << "the same key went on to the level";
  Press("escape");
  EXPECT_TRUE(Shown(kMenuPopup));
  EXPECT_TRUE(LevelStateController::isPaused);
}

// For inGameMenu the layer is the menu popup itself: the first Escape closes it and the second
// opens it again, so the same sequence of checks holds.
INSTANTIATE_TEST_SUITE_P(Layers, LevelLayerTest,
                         ::testing::Values(LevelLayerCase{"hintsPanel", "click Canvas/Game/Actions/Hints", kHintsPopup},
                                           LevelLayerCase{"inGameMenu", "click Canvas/Game/TopMenu/Menu", kMenuPopup},
                                           LevelLayerCase{"zoomView", "click Canvas/Game/Task/Card/TaskImage", "Canvas/ZoomImage"},
                                           LevelLayerCase{"coinsPopup", "click Canvas/Game/TopMenu/Coins", kPopup}),
                         [](const ::testing::TestParamInfo<LevelLayerCase>& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, EscapeClosesSettingsOverTheInGameMenuThenTheMenu) {
  OpenQuietLevel("fruit_veg");
  ASSERT_EQ(Do("click Canvas/Game/TopMenu/Menu"), "");
  ASSERT_EQ(Do(std::string("click ") + kMenuPopup + "/Panel/Icons/Settings"), "");
  Frames(3);
  ASSERT_TRUE(Popups().isOpened);

  Press("escape");
  // Settings lies over the in-game menu, so two layers are open and each needs an Escape of its
  // own.
  EXPECT_FALSE(Popups().isOpened);
  EXPECT_TRUE(Shown(kMenuPopup)) << "one Escape, one layer";
  Press("escape");
  EXPECT_FALSE(Shown(kMenuPopup));
  // Closing the menu must also resume the level, not just hide the panel.
  EXPECT_FALSE(LevelStateController::isPaused);
  Press("escape");
  EXPECT_TRUE(Shown(kMenuPopup)) << "and the level opens it again";
  Press("return");
  EXPECT_FALSE(Shown(kMenuPopup)) << "Enter goes back to the game";
}

TEST_F(KeyboardTest, EscapeWhileAimingOnlyTakesTheAimAway) {
  ChangeSettings({{"enableEducation", false}});
  BootToMenu();
  StoreLevel("plants", 1);
  OpenAndWaitForPicture("plants");
  Frames(1);
  // PlanksManager sits on the task picture, so it is fetched only after the level has opened and
  // its picture is there.
  auto* planks = Find("Canvas/Game/Task/Card/TaskImage")->GetComponent<game::PlanksManager>();
  ASSERT_EQ(Do("click Canvas/Game/Task/Card/GameActions/Action"), "");
  // Makes sure the aim is on first, otherwise its absence after Escape would prove nothing.
  ASSERT_TRUE(planks->isAiming);

  Press("escape");
  EXPECT_FALSE(planks->isAiming);
  EXPECT_FALSE(Shown(kMenuPopup));
  Press("escape");
  EXPECT_TRUE(Shown(kMenuPopup));
}

// Boots without OpenQuietLevel, because that helper switches off the tutorials this test needs.
TEST_F(KeyboardTest, EscapeLeavesTheLevelAloneWhileATutorialArrowIsOnShow) {
  BootToMenu();
  OpenLevelAt("fruit_veg", 1);
  auto* tutorials = engine::World::Current().FindObjectOfType<game::Education>();
  ASSERT_NE(tutorials, nullptr);
  // Asks for the tutorial on the Clear button directly instead of playing until it comes up; the
  // next line waits for its arrow.
  tutorials->Try(game::LocalizationItemType::education_clear, Find("Canvas/Game/Actions/InputActions/Clear"));
  ASSERT_EQ(Do("until Canvas/Game/EducationArrow 3"), "");

  Press("escape");
  EXPECT_FALSE(Shown(kMenuPopup));
  // Escape must neither open the menu nor dismiss the tutorial, so its popup object has to be
  // there still.
  EXPECT_NE(engine::World::Current().FindObjectOfType<game::EducationPopup>(), nullptr);
}

}  // namespace
