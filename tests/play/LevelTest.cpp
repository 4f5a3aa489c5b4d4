#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/level/GameSceneCanvasBehavior.h"
#include "game/level/HintPopup.h"
#include "game/popups/GenericPopupController.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

using game::Hint;
using game::LevelStateController;
class LevelTest : public LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    UseTestEconomy();
  }
};

TEST_F(LevelTest, SolvingByClickingPaysSavesAndContinuesToTheNextLevel) {
  OpenLevel("fruit_veg");
  EXPECT_EQ(LevelStateController::currentLevel.index, 1);
  EXPECT_EQ(TextAt("Canvas/Game/Level/Text"), "1");
  EXPECT_EQ(TextAt("Canvas/Game/TopMenu/Coins/Counter"), "1000");
  ClickWord("apple");
  Frames(2);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
  EXPECT_EQ(Controller().Coins, 1000 + 60);
  EXPECT_EQ(SavedRecord("fruit_veg")["currentLevel"], 2);
  EXPECT_EQ(TextAt("Canvas/Game/TopMenu/Coins/Counter"), "1000");  // frozen once solved

  ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 5"), "");
  Frames(120);
  EXPECT_EQ(TextAt("Canvas/Popups/WinPopup/Answer"), "APPLE");
  EXPECT_EQ(TextAt("Canvas/Popups/WinPopup/Reward/Cost"), "+60");
  EXPECT_GT(FireworksOut(), 0);
  ASSERT_EQ(Do("click Canvas/Popups/WinPopup/Continue"), "");
  WaitUntilPlayable();
  EXPECT_EQ(LevelStateController::currentLevel.index, 2);
  EXPECT_EQ(Screen()->LetterFields().size(), 6u);  // banana
  EXPECT_EQ(TextAt("Canvas/Game/TopMenu/Coins/Counter"), "1060");
  // The new screen's hints are wired afresh: paid and recorded once.
  Screen()->UseHint(Hint::one_letter);
  EXPECT_EQ(Controller().Coins, 1060 - LevelStateController::GetHintPrice(Hint::one_letter));
  EXPECT_EQ(LevelStateController::infoTosave.lettersOppened, 1);
  EXPECT_TRUE(Logged().empty()) << Logged().front();
}

TEST_F(LevelTest, AWrongFullAnswerShakesOnceUntilASlotIsEmptiedAgain) {
  OpenLevel("fruit_veg");
  auto* shaker = Find("Canvas/Game/LettersFields")->GetComponent<engine::Animator>();
  ClickWord("appel");
  Frames(1);
  EXPECT_EQ(shaker->currentStateName(), "lettersFieldShake");
  Frames(60);
  EXPECT_GT(shaker->GetCurrentStateNormalizedTime(), 1.0f);  // not started again while the answer stands
  EXPECT_FALSE(game::LevelFrontendController::levelCompleted);

  ASSERT_EQ(Do("click Canvas/Game/LettersFields/LetterField[4]"), "");
  Frames(1);
  ClickWord("l");
  Frames(1);
  EXPECT_LT(shaker->GetCurrentStateNormalizedTime(), 0.5f);  // armed again by the emptied slot
}

struct HintCase {
  Hint hint;
  const char* button;
};

TEST_F(LevelTest, EachHintIsPaidWhenAffordableAndRefusedOneCoinShort) {
  const HintCase cases[] = {{Hint::one_letter, "Reveal"}, {Hint::excess, "Remove"}, {Hint::complete, "Solve"}};
  OpenLevel("fruit_veg");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    const int price = LevelStateController::GetHintPrice(c.hint);
    const std::string before = SlotsText();
    const game::LevelInfo recordBefore = LevelStateController::GetCurrentState();
    Controller().Coins = price - 1;
    ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
    ASSERT_EQ(Do("click Canvas/Popups/HintsPopup/Buttons/" + std::string(c.button)), "");
    EXPECT_EQ(Controller().Coins, price - 1);
    EXPECT_EQ(SlotsText(), before);
    EXPECT_EQ(LevelStateController::GetCurrentState().lettersOppened, recordBefore.lettersOppened);
    EXPECT_TRUE(FindAny("Canvas/Popups/HintsPopup")->activeSelf());  // refused: the panel stays

    Controller().Coins = price;
    ASSERT_EQ(Do("click Canvas/Popups/HintsPopup/Buttons/" + std::string(c.button)), "");
    // Solving pays the level's 60 coins at once, on top of the emptied balance.
    EXPECT_EQ(Controller().Coins, c.hint == Hint::complete ? 60 : 0);
    EXPECT_FALSE(FindAny("Canvas/Popups/HintsPopup")->activeSelf());
    Frames(1);
  }
  const game::LevelInfo& record = LevelStateController::infoTosave;
  EXPECT_EQ(record.lettersOppened, 0);  // the solve completed the level, which resets the hints
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
  EXPECT_EQ(SavedRecord("fruit_veg")["currentLevel"], 2);
}

TEST_F(LevelTest, RevealAndRemoveChangeTheBoardAndTheRecord) {
  OpenLevel("fruit_veg");
  Screen()->UseHint(Hint::one_letter);
  Screen()->UseHint(Hint::excess);
  EXPECT_EQ(SlotsText(), "A....");
  EXPECT_TRUE(Screen()->LetterFields()[0]->isLocked);
  EXPECT_EQ(LevelStateController::infoTosave.lettersOppened, 1);
  EXPECT_TRUE(LevelStateController::infoTosave.isLettersRemoved);
  EXPECT_EQ(Controller().Coins, 1000 - 100 - 120);

  // The spent remove hint is greyed out the next time the panel opens.
  ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
  EXPECT_FALSE(Find("Canvas/Popups/HintsPopup/Buttons/Remove")->GetComponent<engine::ui::Button>()->interactable());
  EXPECT_EQ(TextAt("Canvas/Popups/HintsPopup/Buttons/Reveal/Image/cost"), "100");
  ASSERT_EQ(Do("key escape"), "");
  EXPECT_FALSE(FindAny("Canvas/Popups/HintsPopup")->activeSelf());
  EXPECT_FALSE(LevelStateController::isPaused);
}

TEST_F(LevelTest, ASavedLevelResumesWithItsOpenedAndRemovedLetters) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  game::LevelInfo progress = Controller().SaveManager().GetDirectoryState("fruit_veg");
  progress.directoryName = "fruit_veg";
  progress.currentLevel = 1;
  progress.lettersOppened = 3;
  progress.isLettersRemoved = true;
  Controller().SaveGameState(progress);
  OpenLevelAfterBoot("fruit_veg");
  EXPECT_EQ(SlotsText(), "APP..");
  int locked = 0;
  for (auto* field : Screen()->LetterFields()) locked += field->isLocked ? 1 : 0;
  EXPECT_EQ(locked, 3);
  int availableWrong = 0;
  for (auto* letter : Screen()->Letters()) {
    const char32_t c = letter->Character();
    if (letter->IsAvailable() && c != U'l' && c != U'e') ++availableWrong;
  }
  EXPECT_LE(availableWrong, 3);  // two cells unrevealed: at most three wrong letters left
  ClickWord("le");
  Frames(2);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
}

TEST_F(LevelTest, QuittingMidLevelKeepsTheHintStateForTheNextStart) {
  OpenLevel("fruit_veg");
  Screen()->UseHint(Hint::one_letter);
  const int coins = Controller().Coins;
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(Controller().Coins, coins);
  OpenLevelAfterBoot("fruit_veg");
  EXPECT_EQ(SlotsText(), "A....");
  EXPECT_TRUE(Screen()->LetterFields()[0]->isLocked);
}

TEST_F(LevelTest, TheAnswerCanBeTypedOnTheKeyboard) {
  OpenLevel("fruit_veg");
  Type("aPz");  // any letter case; a letter not on the board is ignored
  EXPECT_EQ(SlotsText(), "AP...");
  ASSERT_EQ(Do("key backspace"), "");
  EXPECT_EQ(SlotsText(), "A....");
  Type("PPLE");
  Frames(2);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
}

// Typing goes to the screen in front: with anything over the board, keys reach that and the board
// takes none of them, not even later.
struct CoverCase {
  const char* name;
  const char* open;  // the click that brings it up; the escape key closes each
};

TEST_F(LevelTest, TypingReachesTheBoardOnlyWhileNothingIsInFrontOfIt) {
  const CoverCase cases[] = {
      {"zoom view", "click Canvas/Game/Task/Card/TaskImage"},
      {"hints panel", "click Canvas/Game/Actions/Hints"},
      {"in-game menu", "click Canvas/Game/TopMenu/Menu"},
      {"coins popup", "click Canvas/Game/TopMenu/Coins"},
  };
  OpenLevel("fruit_veg");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(Do(c.open), "");
    Frames(10);
    Type("ap");
    ASSERT_EQ(Do("key backspace"), "");
    EXPECT_EQ(SlotsText(), ".....");
    ASSERT_EQ(Do("key escape"), "");
    Frames(30);
    EXPECT_EQ(SlotsText(), ".....");  // nothing kept for later either
    Type("a");
    EXPECT_EQ(SlotsText(), "A....");
    ASSERT_EQ(Do("key backspace"), "");
    EXPECT_EQ(SlotsText(), ".....");
  }
}

TEST_F(LevelTest, TheRatePopupAtLevelStartTakesTheKeysUntilItCloses) {
  ChangeSettings({{"gpAppUrl", "https://play.google.com/store/apps/details?id=org.glimpse.game"}});  // a real-looking page
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenLevelAt("fruit_veg", 10);  // a multiple of afterEeachLevel: the rate popup is due
  ASSERT_TRUE(Controller().popup()->isOpened);
  const std::string answer = LevelStateController::rightAnswerNoSpaces;
  Type(answer);
  Frames(2);
  EXPECT_EQ(SlotsText(), std::string(answer.size(), '.'));
  ASSERT_EQ(Do("key escape"), "");
  Frames(30);
  ASSERT_FALSE(Controller().popup()->isOpened);
  Type(answer);
  Frames(2);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
}

TEST_F(LevelTest, LettersTypedWhileTheBoardAppearsArePlacedInOrderOnceItCan) {
  const auto file = CopyResources() / "details" / "localizations" / "english.json";
  auto content = nlohmann::ordered_json::parse(std::ifstream(file));
  std::string answer;
  for (int i = 0; i < 20; ++i) answer += "abcdefghij";
  auto& levels = content["tasksData"][4]["Levels"];
  ASSERT_EQ(content["tasksData"][4]["folderName"], "fruit_veg");
  levels[0]["rightAnswer"] = answer;
  std::ofstream(file) << content.dump(1);
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  Controller().CurrentCategory = Controller().GetCategoryByName("fruit_veg");
  engine::World::Current().LoadScene(1);
  Frames(1);
  // One key a frame from the first frame, far faster than the 200 letters appear; a wrong letter
  // and its deletion in between must keep their place in the order.
  std::string typed = answer.substr(0, 3) + "j" + answer.substr(3);
  for (size_t i = 0; i < typed.size(); ++i) {
    const std::string key(1, typed[i]);
    app_->RunFrame([&] { engine::Input::TextInput(key); });
    if (i == 3) app_->RunFrame([] { engine::Input::KeyDown("backspace"); });
    if (i == 3) app_->RunFrame([] { engine::Input::KeyUp("backspace"); });
  }
  WaitUntilPlayable();
  Frames(2);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted) << SlotsText();
}

TEST_F(LevelTest, ASwipeOverTwoHundredUnitsClearsTheAnswerOnce) {
  OpenLevel("fruit_veg");
  ClickWord("ap");
  ASSERT_EQ(Do("drag Canvas/Game/LettersFields/LetterField[0] 200 0"), "");
  EXPECT_EQ(SlotsText(), "AP...");
  ASSERT_EQ(Do("drag Canvas/Game/LettersFields/LetterField[0] 201 0"), "");
  EXPECT_EQ(SlotsText(), ".....");
}

// Letters beyond English are letters of their own on the board: typed in either case or pressed.
struct OwnLettersCase {
  const char* language;
  const char* folder;
  int level;
  const char* answer;   // as stored, without spaces
  const char* typed;    // the first letters, typed upper case
  const char* clicked;  // the rest, pressed on the board
  const char* typedSlots;
  const char* shown;  // the answer on the win screen
};

TEST_F(LevelTest, LevelsPlayWithTheirLanguagesOwnLetters) {
  const OwnLettersCase cases[] = {
      {"german", "household", 4, "t\xc3\xbcr", "T\xc3\x9c", "r", "T\xc3\x9c.", "T\xc3\x9cR"},  // tür
      // самолёт: ё is its own letter, never written as е
      {"russian", "transport", 12, "\xd1\x81\xd0\xb0\xd0\xbc\xd0\xbe\xd0\xbb\xd1\x91\xd1\x82",
       "\xd0\xa1\xd0\x90\xd0\x9c\xd0\x9e\xd0\x9b", "\xd1\x91\xd1\x82",
       "\xd0\xa1\xd0\x90\xd0\x9c\xd0\x9e\xd0\x9b..",
       "\xd0\xa1\xd0\x90\xd0\x9c\xd0\x9e\xd0\x9b\xd0\x81\xd0\xa2"},
  };
  for (const OwnLettersCase& c : cases) {
    SCOPED_TRACE(c.language);
    WritePreferences(std::string(R"({"lang_chosen": 1, "language": ")") + c.language + "\"}");
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(BootToEnd());
    OpenLevelAt(c.folder, c.level);
    EXPECT_EQ(LevelStateController::rightAnswerNoSpaces, c.answer);
    Type(c.typed);
    EXPECT_EQ(SlotsText(), c.typedSlots);
    ClickWord(c.clicked);
    Frames(2);
    EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
    ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 5"), "");
    EXPECT_EQ(TextAt("Canvas/Popups/WinPopup/Answer"), c.shown);
  }
}

// A language chosen from inside a level clears the revealed letters of every category, the one
// being played included, although the level writes its record back as the reload closes it.
TEST_F(LevelTest, ALanguageChosenInALevelClearsEveryCategorysRevealedLetters) {
  WritePreferences(R"({"lang_chosen": 1, "language": "english"})");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  StoreLevel("sea_life", 2, [](game::LevelInfo& progress) { progress.lettersOppened = 2; });
  OpenLevelAfterBoot("fruit_veg");
  Screen()->UseHint(Hint::one_letter);
  ASSERT_EQ(LevelStateController::infoTosave.lettersOppened, 1);

  const std::string content = "Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content";
  ASSERT_EQ(Do("click Canvas/Game/TopMenu/Menu"), "");
  ASSERT_EQ(Do("click Canvas/Popups/MenuPopup/Panel/Icons/Settings"), "");
  ASSERT_EQ(Do("until " + content + "/SettingsPopup/Language 5"), "");
  ASSERT_EQ(Do("click " + content + "/SettingsPopup/Language"), "");
  ASSERT_EQ(Do("until " + content + "/LanguagesPopup/LanguageRow[1] 5"), "");
  ASSERT_EQ(Do("click " + content + "/LanguagesPopup/LanguageRow[1]"), "");
  ASSERT_EQ(Do("until Canvas/Menu 10"), "");
  ASSERT_TRUE(BootToEnd());
  ASSERT_EQ(Controller().CurrentLocalization.filename, "german");

  const auto save = testing_support::ReadSaveFile(DataFile("saves.json"));
  ASSERT_EQ(save["levelsInfo"].size(), 2u) << save.dump();
  for (const auto& record : save["levelsInfo"]) {
    EXPECT_EQ(record["lettersOppened"], 0) << record.dump();
    EXPECT_EQ(record["currentLevel"], record["directoryName"] == "sea_life" ? 2 : 1) << record.dump();
  }
  for (const char* folder : {"sea_life", "fruit_veg"}) {
    EXPECT_EQ(Controller().SaveManager().GetDirectoryState(folder).lettersOppened, 0) << folder;
  }
}

}  // namespace

namespace {

struct VariantPriceCase {
  bool useBets;
  int levelCoins;
  int stake;
  int oneOption, twoOptions, chance, completion;
};

TEST_F(LevelTest, VariantHintPricesFollowTheRewardOrTheStake) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  const VariantPriceCase cases[] = {
      {false, 10, 0, 4, 7, 5, 10},
      {false, 7, 0, 2, 4, 2, 7},     // 2.5 rounds to the even 2
      {true, 60, 50, 25, 45, 30, 100},
  };
  for (const auto& c : cases) {
    Controller().MutableGameSettings().useBets = c.useBets;
    LevelStateController::completeLvlCoins = c.levelCoins;
    LevelStateController::PrepareSingleChoiceModeState(c.stake);
    EXPECT_EQ(LevelStateController::GetHintPrice(Hint::one_option), c.oneOption) << c.levelCoins;
    EXPECT_EQ(LevelStateController::GetHintPrice(Hint::two_options), c.twoOptions) << c.levelCoins;
    EXPECT_EQ(LevelStateController::GetHintPrice(Hint::chance), c.chance) << c.levelCoins;
    EXPECT_EQ(LevelStateController::GetHintPrice(Hint::bet), c.stake);
    EXPECT_EQ(LevelStateController::completeLvlCoins, c.completion);
  }
}

TEST_F(LevelTest, ABannerMovesTheLayoutOnceAndBack) {
  OpenLevel("fruit_veg");
  auto* layout = Find("Canvas/Game")->GetComponent<game::GameSceneCanvasBehavior>();
  engine::Object* letters = Find("Canvas/Game/Letters");
  const float start = letters->rect().anchoredPosition().y;
  layout->DefaultSize();  // never shifted: nothing moves
  layout->ReduceSizeForBanner();
  layout->ReduceSizeForBanner();
  Frames(2);
  EXPECT_FLOAT_EQ(letters->rect().anchoredPosition().y, start + 35);  // a bottom banner pushes the play area up
  EXPECT_FALSE(Find("Canvas/Game/TopMenu"));                          // the simplified menu takes over
  layout->DefaultSize();
  EXPECT_FLOAT_EQ(letters->rect().anchoredPosition().y, start);
}

TEST_F(LevelTest, AnOutOfRangeBoardSizeIsClampedAndTheLevelPlays) {
  ExpectLogged("fullLettersCount 100000000 is out of range, using 30");
  const auto file = CopyResources() / "details" / "settings" / "Game.json";
  auto settings = nlohmann::ordered_json::parse(std::ifstream(file));
  settings["fullLettersCount"] = 100000000;
  std::ofstream(file) << settings.dump(1);
  OpenLevel("fruit_veg");
  EXPECT_EQ(Controller().FullLettersCount(), 30);
  EXPECT_EQ(Screen()->Letters().size(), 30u);
  Type("apple");
  Frames(2);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
}

// The level screen's menu forms: the normal top menu, the simplified menu chosen by the settings,
// and the simplified menu a banner switches to.
struct MenuFormCase {
  const char* name;
  bool simpleMenuSetting;
  bool banner;
};

void PrintTo(const MenuFormCase& c, std::ostream* os) { *os << c.name; }

class LevelMenuFormTest : public LevelPlayFixture, public ::testing::WithParamInterface<MenuFormCase> {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    UseTestEconomy();
  }
};

TEST_P(LevelMenuFormTest, ShowsTheBalanceAndTheLevelAndOneHintsButton) {
  if (GetParam().simpleMenuSetting) {
    const auto file = CopyResources() / "details" / "settings" / "Game.json";
    auto settings = nlohmann::ordered_json::parse(std::ifstream(file));
    settings["useSimpleMenu"] = true;
    std::ofstream(file) << settings.dump(1);
  }
  OpenLevel("fruit_veg");
  if (GetParam().banner) {
    Find("Canvas/Game")->GetComponent<game::GameSceneCanvasBehavior>()->ReduceSizeForBanner();
    Frames(1);
  }
  EXPECT_EQ(Find("Canvas/Game/TopMenu") == nullptr, GetParam().simpleMenuSetting || GetParam().banner);
  EXPECT_EQ(TextAt("Canvas/Game/Level/Text"), "1");
  const auto counters = engine::World::Current().FindObjectsWithTag("coinText");
  ASSERT_EQ(counters.size(), 1u);
  auto* balance = counters[0]->GetComponent<engine::ui::Text>();
  EXPECT_EQ(balance->text(), "1000");
  Screen()->UseHint(Hint::one_letter);
  EXPECT_EQ(balance->text(), std::to_string(Controller().Coins));

  std::vector<std::string> hintButtons;
  for (const char* path : {"Canvas/Game/Actions/Hints", "Canvas/Game/MenuActions/Hints"}) {
    if (Find(path)) hintButtons.push_back(path);
  }
  ASSERT_EQ(hintButtons.size(), 1u);
  ASSERT_EQ(Do("click " + hintButtons[0]), "");
  EXPECT_TRUE(FindAny("Canvas/Popups/HintsPopup")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Forms, LevelMenuFormTest,
                         ::testing::Values(MenuFormCase{"Normal", false, false}, MenuFormCase{"SimpleMenu", true, false},
                                           MenuFormCase{"BannerSwitchesToSimpleMenu", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Banner notices that come while the layout is still being sized: 'R' the banner shown
// (ReduceSizeForBanner), 'D' the banner removed (DefaultSize).
struct BannerOrderCase {
  const char* notices;
  bool shifted;
};

TEST_F(LevelTest, BannerNoticesBeforeTheLayoutIsSizedEndConsistentInAnyOrder) {
  const BannerOrderCase cases[] = {{"RD", false}, {"DR", true}, {"RDR", true}, {"RR", true}, {"RDRD", false}};
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notices);
    Controller().CurrentCategory = Controller().GetCategoryByName("fruit_veg");
    engine::World::Current().LoadScene(1);
    Frames(1);  // the scene is there, its layout not sized yet
    auto* layout = Find("Canvas/Game")->GetComponent<game::GameSceneCanvasBehavior>();
    ASSERT_FALSE(layout->init);
    engine::Object* letters = Find("Canvas/Game/Letters");
    engine::Object* task = Find("Canvas/Game/Task");
    const float lettersY = letters->rect().anchoredPosition().y;
    const float taskY = task->rect().anchoredPosition().y;
    for (const char* notice = c.notices; *notice; ++notice) {
      if (*notice == 'R') layout->ReduceSizeForBanner();
      if (*notice == 'D') layout->DefaultSize();
    }
    WaitUntilPlayable();
    EXPECT_EQ(layout->shifted, c.shifted);
    EXPECT_FLOAT_EQ(letters->rect().anchoredPosition().y, lettersY + (c.shifted ? 35 : 0));
    EXPECT_FLOAT_EQ(task->rect().anchoredPosition().y, taskY + (c.shifted ? 35 : 0));
    EXPECT_FLOAT_EQ(layout->lettersGroup->cellSize().y, c.shifted ? 100 : 130);
    layout->DefaultSize();
    EXPECT_FLOAT_EQ(letters->rect().anchoredPosition().y, lettersY);
    EXPECT_FLOAT_EQ(task->rect().anchoredPosition().y, taskY);
    EXPECT_FLOAT_EQ(layout->lettersGroup->cellSize().y, 130);
  }
}

// Content made for a newer game may name a picture mode this layout does not carry.
TEST_F(LevelTest, ALevelOfAnUnknownModeIsPlayedOnItsPlainPicture) {
  ExpectLogged("The level screen has no game mode 9; showing the plain picture");
  const auto content = CopyResources() / "details" / "localizations" / "english.json";
  auto data = nlohmann::ordered_json::parse(std::ifstream(content));
  for (auto& category : data["tasksData"]) {
    if (category["folderName"] != "fruit_veg") continue;
    category["gameType"] = 9;
    for (auto& level : category["Levels"]) level["gameType"] = 9;
  }
  std::ofstream(content) << data.dump(1);
  OpenLevel("fruit_veg");
  EXPECT_NE(Find("Canvas/Game/Task/Card/TaskImage")->GetComponent<engine::ui::Image>()->sprite(), nullptr);
  Type(LevelStateController::rightAnswerNoSpaces);
  Frames(2);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
}

}  // namespace
