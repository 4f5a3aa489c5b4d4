/*
 * Plays levels through the game's real screens and checks what ends up on the board, in the coin
 * balance and in the saved record. A typical test opens a level, feeds it clicks, drags, keys or
 * hints, runs frames so that the game can react, and then compares scene texts with the controller
 * and the static level state. That static state belongs to the level in progress, so answers and
 * prices are read once a level or a price state has been prepared. Tests that need other content
 * or settings write them into a copy of the resources before the game starts, because a running
 * game has already loaded its own.
 */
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
  // An override replaces the base set-up, so it has to be called by hand. The economy is then
  // pinned, as the tests below assert fixed amounts such as 1000 coins at the start and 60 for a
  // solve.
  void SetUp() override {
    LevelPlayFixture::SetUp();
    UseTestEconomy();
  }
};

// Follows one solve from the first click to the next level, in the order the game has to keep: pay
// and save, show the win popup, then move on when Continue is clicked.
TEST_F(LevelTest, SolvingByClickingPaysSavesAndContinuesToTheNextLevel) {
  OpenLevel("fruit_veg");
  EXPECT_EQ(LevelStateController::currentLevel.index, 1);
  EXPECT_EQ(TextAt("Canvas/Game/Level/Text"), "1");
  EXPECT_EQ(TextAt("Canvas/Game/TopMenu/Coins/Counter"), "1000");
  // Both answers are read up front, because RightAnswer() follows the current level and gives the
  // second word after Continue.
  const std::string answer = RightAnswer();
  // Levels counts from 0 while currentLevel.index counts from 1, so Levels[1] is the level that
  // later shows index 2.
  const std::string next = engine::unicode::Encode(
      engine::unicode::Decode(Controller().GetCategoryByName("fruit_veg").Levels[1].rightAnswer));
  ClickWord(answer);
  Frames(2);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
  // The balance and the saved record have moved on before the win popup is up. The popup only
  // displays a reward that is already booked.
  EXPECT_EQ(Controller().Coins, 1000 + 60);
  EXPECT_EQ(SavedRecord("fruit_veg")["currentLevel"], 2);
  EXPECT_EQ(TextAt("Canvas/Game/TopMenu/Coins/Counter"), "1000");  // frozen once solved

  // Do answers with a text, and an empty one counts as success. Comparing it with "" makes a
  // failed command print its reply.
  ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 5"), "");
  // The popup's texts and fireworks are checked after more frames, since they need not be complete
  // at the moment the Continue button exists.
  Frames(120);
  EXPECT_EQ(TextAt("Canvas/Popups/WinPopup/Answer"), engine::unicode::ToUpper(answer));
  EXPECT_EQ(TextAt("Canvas/Popups/WinPopup/Reward/Cost"), "+60");
  EXPECT_GT(FireworksOut(), 0);
  ASSERT_EQ(Do("click Canvas/Popups/WinPopup/Continue"), "");
  WaitUntilPlayable();
  EXPECT_EQ(LevelStateController::currentLevel.index, 2);
  EXPECT_EQ(RightAnswer(), next);
  // The counter that stayed at 1000 on the solved level catches up on the new screen: 1000 + 60.
  EXPECT_EQ(TextAt("Canvas/Game/TopMenu/Coins/Counter"), "1060");
  // The new screen's hints are wired afresh: paid and recorded once.
  Screen()->UseHint(Hint::one_letter);
  // A handler left over from the first screen would take the price a second time and raise the
  // letter count to 2.
  EXPECT_EQ(Controller().Coins, 1060 - LevelStateController::GetHintPrice(Hint::one_letter));
  EXPECT_EQ(LevelStateController::infoTosave.lettersOppened, 1);
  EXPECT_TRUE(Logged().empty()) << Logged().front();
}

// The animator's normalized time tells one run of the shake from a restart. Above 1 after 60
// frames it has passed its end without starting over; below 0.5 it has only just begun.
TEST_F(LevelTest, AWrongFullAnswerShakesOnceUntilASlotIsEmptiedAgain) {
  OpenLevel("fruit_veg");
  auto* shaker = Find("Canvas/Game/LettersFields")->GetComponent<engine::Animator>();
  // The answer with its last letter moved to the front: every letter on the board, the word wrong.
  const size_t last = engine::unicode::Decode(RightAnswer()).size() - 1;
  // With the answer "abcde", last is 4: AnswerPart(4) gives "e" and AnswerPart(0, 4) gives "abcd",
  // so "eabcd" is clicked.
  const std::string wrong = AnswerPart(last) + AnswerPart(0, last);
  // A word made of one repeated letter would come out of the rotation unchanged and solve the
  // level instead of shaking it.
  ASSERT_NE(wrong, RightAnswer());
  ClickWord(wrong);
  Frames(1);
  EXPECT_EQ(shaker->currentStateName(), "lettersFieldShake");
  Frames(60);
  EXPECT_GT(shaker->GetCurrentStateNormalizedTime(), 1.0f);  // not started again while the answer stands
  EXPECT_FALSE(game::LevelFrontendController::levelCompleted);

  // Clicking a filled slot takes its letter back. One empty slot is enough to make the answer
  // incomplete again.
  ASSERT_EQ(Do("click Canvas/Game/LettersFields/LetterField[" + std::to_string(last) + "]"), "");
  Frames(1);
  // The emptied slot held the second-last letter of the answer, the "d" of "eabcd". Clicking that
  // letter again restores the same wrong word, which must now shake anew.
  ClickWord(AnswerPart(last - 1, 1));
  Frames(1);
  EXPECT_LT(shaker->GetCurrentStateNormalizedTime(), 0.5f);  // armed again by the emptied slot
}

// Pairs a hint with the name of its button in the hints panel, which forms the last part of the
// click path.
struct HintCase {
  Hint hint;
  const char* button;
};

// The hints run one after another on a single level, so each starts from the board the one before
// it left. The solving hint has to stay last, because it ends the level.
TEST_F(LevelTest, EachHintIsPaidWhenAffordableAndRefusedOneCoinShort) {
  const HintCase cases[] = {{Hint::one_letter, "Reveal"}, {Hint::excess, "Remove"}, {Hint::complete, "Solve"}};
  OpenLevel("fruit_veg");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    const int price = LevelStateController::GetHintPrice(c.hint);
    const std::string before = SlotsText();
    // Copied by value, so that the later hint cannot change the values it is compared with.
    const game::LevelInfo recordBefore = LevelStateController::GetCurrentState();
    // Price - 1 is the highest balance that must be refused and the price itself the lowest that
    // must be accepted. Together they fix the limit: a hint may use up the last coin.
    Controller().Coins = price - 1;
    ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
    ASSERT_EQ(Do("click Canvas/Popups/HintsPopup/Buttons/" + std::string(c.button)), "");
    EXPECT_EQ(Controller().Coins, price - 1);
    EXPECT_EQ(SlotsText(), before);
    EXPECT_EQ(LevelStateController::GetCurrentState().lettersOppened, recordBefore.lettersOppened);
    EXPECT_TRUE(FindAny("Canvas/Popups/HintsPopup")->activeSelf());  // refused: the panel stays

    Controller().Coins = price;
    // The panel needs no second opening here, since the refusal above left it on the screen.
    ASSERT_EQ(Do("click Canvas/Popups/HintsPopup/Buttons/" + std::string(c.button)), "");
    // Solving pays the level's 60 coins at once, on top of the emptied balance.
    EXPECT_EQ(Controller().Coins, c.hint == Hint::complete ? 60 : 0);
    // The closed panel stays in the scene as an inactive object, so it is looked up with FindAny
    // and judged by its active flag.
    EXPECT_FALSE(FindAny("Canvas/Popups/HintsPopup")->activeSelf());
    Frames(1);
  }
  // The reveal hint earlier in the loop had raised this count, so a 0 here is a real reset and not
  // a field nobody touched.
  const game::LevelInfo& record = LevelStateController::infoTosave;
  EXPECT_EQ(record.lettersOppened, 0);  // the solve completed the level, which resets the hints
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
  EXPECT_EQ(SavedRecord("fruit_veg")["currentLevel"], 2);
}

// Calls the two hints directly, then opens the panel to check that it reflects what has been
// spent.
TEST_F(LevelTest, RevealAndRemoveChangeTheBoardAndTheRecord) {
  OpenLevel("fruit_veg");
  Screen()->UseHint(Hint::one_letter);
  Screen()->UseHint(Hint::excess);
  // One revealed letter fills the first slot and leaves the others empty. Removing surplus letters
  // changes the tiles on offer but not the slots.
  EXPECT_EQ(SlotsText(), AnswerSlots(1));
  EXPECT_TRUE(Screen()->LetterFields()[0]->isLocked);
  EXPECT_EQ(LevelStateController::infoTosave.lettersOppened, 1);
  EXPECT_TRUE(LevelStateController::infoTosave.isLettersRemoved);
  EXPECT_EQ(Controller().Coins,
            1000 - LevelStateController::GetHintPrice(Hint::one_letter) - LevelStateController::GetHintPrice(Hint::excess));

  // The spent remove hint is greyed out the next time the panel opens.
  ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
  EXPECT_FALSE(Find("Canvas/Popups/HintsPopup/Buttons/Remove")->GetComponent<engine::ui::Button>()->interactable());
  EXPECT_EQ(TextAt("Canvas/Popups/HintsPopup/Buttons/Reveal/Image/cost"),
            std::to_string(LevelStateController::GetHintPrice(Hint::one_letter)));
  ASSERT_EQ(Do("key escape"), "");
  // Escape has to undo both effects of the panel: its being shown and the pause. A pause left
  // behind would hold up the level after the panel is gone.
  EXPECT_FALSE(FindAny("Canvas/Popups/HintsPopup")->activeSelf());
  EXPECT_FALSE(LevelStateController::isPaused);
}

// Writes a half-played record by hand before the level opens, so the board can only be rebuilt
// from the save.
TEST_F(LevelTest, ASavedLevelResumesWithItsOpenedAndRemovedLetters) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  // Starts from the stored state and changes the few fields that matter, so the remaining ones
  // keep the values the game gave them.
  game::LevelInfo progress = Controller().SaveManager().GetDirectoryState("fruit_veg");
  progress.directoryName = "fruit_veg";
  progress.currentLevel = 1;
  // Letters are counted after decoding, because one letter may take several bytes. For a word of 9
  // letters the record then says that 7 are open, which leaves 2 to play.
  const int letters = static_cast<int>(engine::unicode::Decode(
      Controller().GetCategoryByName("fruit_veg").Levels[0].rightAnswer).size());
  progress.lettersOppened = letters - 2;
  progress.isLettersRemoved = true;
  Controller().SaveGameState(progress);
  OpenLevelAfterBoot("fruit_veg");
  const size_t opened = static_cast<size_t>(letters - 2);
  EXPECT_EQ(SlotsText(), AnswerSlots(opened));
  int locked = 0;
  for (auto* field : Screen()->LetterFields()) locked += field->isLocked ? 1 : 0;
  EXPECT_EQ(locked, letters - 2);
  const std::u32string rest = engine::unicode::Decode(AnswerPart(opened));
  // A tile counts as wrong only if it matches neither of the missing letters. A spare copy of a
  // needed letter is not counted, so the number can be too low but not too high.
  int availableWrong = 0;
  for (auto* letter : Screen()->Letters()) {
    if (letter->IsAvailable() && rest.find(letter->Character()) == std::u32string::npos) ++availableWrong;
  }
  EXPECT_LE(availableWrong, 3);  // two cells unrevealed: at most three wrong letters left
  // Solving the rest by clicks proves that the removal left the tiles the answer still needs.
  ClickWord(AnswerPart(opened));
  Frames(2);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
}

// The level is left unfinished on purpose: the price paid and the revealed letter must both reach
// the save file without a solve to trigger it.
TEST_F(LevelTest, QuittingMidLevelKeepsTheHintStateForTheNextStart) {
  OpenLevel("fruit_veg");
  Screen()->UseHint(Hint::one_letter);
  const int coins = Controller().Coins;
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(Controller().Coins, coins);
  OpenLevelAfterBoot("fruit_veg");
  EXPECT_EQ(SlotsText(), AnswerSlots(1));
  EXPECT_TRUE(Screen()->LetterFields()[0]->isLocked);
}

TEST_F(LevelTest, TheAnswerCanBeTypedOnTheKeyboard) {
  OpenLevel("fruit_veg");
  std::string notOnBoard;
  // Tries a to z and stops at the first letter without a tile, which shows as an empty path.
  for (char letter = 'a'; letter <= 'z' && notOnBoard.empty(); ++letter) {
    if (LetterPath(static_cast<char32_t>(letter)).empty()) notOnBoard = std::string(1, letter);
  }
  // Fails if the board carries the whole alphabet, since there would be no key left that the board
  // should ignore.
  ASSERT_FALSE(notOnBoard.empty());
  // Any letter case; a letter not on the board is ignored.
  Type(AnswerPart(0, 1) + engine::unicode::ToUpper(AnswerPart(1, 1)) + notOnBoard);
  // Three keys were typed and two slots are filled: the lower-case first letter and the upper-case
  // second one.
  EXPECT_EQ(SlotsText(), AnswerSlots(2));
  // Backspace takes back the letter placed last, the second one. That is why typing resumes at
  // position 1 of the answer.
  ASSERT_EQ(Do("key backspace"), "");
  EXPECT_EQ(SlotsText(), AnswerSlots(1));
  Type(engine::unicode::ToUpper(AnswerPart(1)));
  Frames(2);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
}

// Typing goes to the screen in front: with anything over the board, keys reach that and the board
// takes none of them, not even later.
struct CoverCase {
  const char* name;
  const char* open;  // the click that brings it up; the escape key closes each
};

// The covers share one level, so each round must hand an empty board to the next.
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
    // Two letters and one backspace would leave one letter behind if the keys leaked through, so
    // an empty board cannot be the work of the backspace.
    Type(AnswerPart(0, 2));
    ASSERT_EQ(Do("key backspace"), "");
    EXPECT_EQ(SlotsText(), AnswerSlots(0));
    ASSERT_EQ(Do("key escape"), "");
    Frames(30);
    EXPECT_EQ(SlotsText(), AnswerSlots(0));  // nothing kept for later either
    // One letter typed with the cover gone shows that the board listens again. It is then deleted
    // to leave the board empty for the next case.
    Type(AnswerPart(0, 1));
    EXPECT_EQ(SlotsText(), AnswerSlots(1));
    ASSERT_EQ(Do("key backspace"), "");
    EXPECT_EQ(SlotsText(), AnswerSlots(0));
  }
}

TEST_F(LevelTest, TheRatePopupAtLevelStartTakesTheKeysUntilItCloses) {
  ChangeSettings({{"gpAppUrl", "https://play.google.com/store/apps/details?id=org.glimpse.game"}});  // a real-looking page
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  OpenLevelAt("fruit_veg", 10);  // a multiple of afterEeachLevel: the rate popup is due
  ASSERT_TRUE(Controller().popup()->isOpened);
  // The answer without its spaces has one character per slot, so an untouched board reads as that
  // many dots. The size is counted in bytes, which matches the slots for plain ASCII answers.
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
  // Twenty rounds of ten letters make an answer of 200, long enough for keys to arrive while the
  // board is still appearing.
  for (int i = 0; i < 20; ++i) answer += "abcdefghij";
  auto& levels = content["tasksData"][4]["Levels"];
  // The category is picked by position, so its name is checked: a reordered content file must not
  // lead to a change in the wrong one.
  ASSERT_EQ(content["tasksData"][4]["folderName"], "fruit_veg");
  levels[0]["rightAnswer"] = answer;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game starts and reads it.
  std::ofstream(file) << content.dump(1);
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  // The category is chosen before its scene loads. Loading the scene directly, with a single frame
  // after it, lets typing begin before the board is playable.
  Controller().CurrentCategory = Controller().GetCategoryByName("fruit_veg");
  engine::World::Current().LoadScene(1);
  Frames(1);
  // One key a frame from the first frame, far faster than the 200 letters appear; a wrong letter
  // and its deletion in between must keep their place in the order.
  std::string typed = answer.substr(0, 3) + "j" + answer.substr(3);
  // The keys run "abc", "j", "def" and so on. After index 3, the extra "j", backspace is pressed
  // and released in two frames of its own. If it were handled out of turn it would delete a right
  // letter and the word could not solve the level.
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

// The limit is strict: a drag of exactly 200 keeps the letters, 201 clears them. The shorter drag
// starts on a filled slot and must not pass for a click either, which would empty that slot.
TEST_F(LevelTest, ASwipeOverTwoHundredUnitsClearsTheAnswerOnce) {
  OpenLevel("fruit_veg");
  ClickWord(AnswerPart(0, 2));
  ASSERT_EQ(Do("drag Canvas/Game/LettersFields/LetterField[0] 200 0"), "");
  EXPECT_EQ(SlotsText(), AnswerSlots(2));
  ASSERT_EQ(Do("drag Canvas/Game/LettersFields/LetterField[0] 201 0"), "");
  EXPECT_EQ(SlotsText(), AnswerSlots(0));
}

// Letters beyond English are letters of their own on the board: typed in either case or pressed.
struct OwnLettersCase {
  const char* language;
  const char* letter;  // a letter of the language's own, lower case
};

// Restarts the game once per language, picks a fitting level from that language's content and
// solves it partly by keyboard and partly by clicks.
TEST_F(LevelTest, LevelsPlayWithTheirLanguagesOwnLetters) {
  const OwnLettersCase cases[] = {
      {"german", "\xc3\xbc"},   // ü
      {"russian", "\xd1\x91"},  // ё: its own letter, never written as е
  };
  for (const OwnLettersCase& c : cases) {
    SCOPED_TRACE(c.language);
    // The preferences must be on disk before the restart, because the boot picks its language from
    // them.
    WritePreferences(std::string(R"({"lang_chosen": 1, "language": ")") + c.language + "\"}");
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(BootToEnd());
    // The first one-word letter level of a plain-picture category whose answer has the letter.
    std::string folder;
    // Level numbers start at 1, so 0 stands for "nothing found". It also ends the outer loop,
    // since the inner break leaves just the levels of one category.
    int index = 0;
    // value_or yields a copy that lives for the whole loop, or an empty list if no categories are
    // loaded. The search then ends in the assertion below instead of reading an empty optional.
    for (const game::Category& category : Controller().Categories.value_or(std::vector<game::Category>{})) {
      if (category.useMixedTypes || category.gameType != game::GameMode::Default) continue;
      for (const game::Level& level : category.Levels) {
        // Searching for the letter's bytes is enough, because in UTF-8 the bytes of one letter
        // cannot match in the middle of another.
        if (level.AnswerType() == game::AnswerType::Letters && !level.noImage &&
            level.rightAnswer.find(' ') == std::string::npos && level.rightAnswer.find(c.letter) != std::string::npos) {
          folder = category.folderName;
          index = level.index;
          break;
        }
      }
      if (index) break;
    }
    ASSERT_NE(index, 0) << "no letter level with " << c.letter;
    OpenLevelAt(folder, index);
    const std::string answer = RightAnswer();
    // Counts the letters up to and including the language's own one. In "самолёт" the part before
    // "ё" takes 10 bytes but decodes to 5 letters, so 6 are typed and the last "т" is clicked.
    const size_t typed = engine::unicode::Decode(answer.substr(0, answer.find(c.letter))).size() + 1;
    Type(engine::unicode::ToUpper(AnswerPart(0, typed)));
    EXPECT_EQ(SlotsText(), AnswerSlots(typed));
    ClickWord(AnswerPart(typed));
    Frames(2);
    EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
    WaitForWinScreen();
    EXPECT_EQ(TextAt("Canvas/Popups/WinPopup/Answer"), engine::unicode::ToUpper(answer));
  }
}

// A language chosen from inside a level clears the revealed letters of every category, the one
// being played included, although the level writes its record back as the reload closes it.
TEST_F(LevelTest, ALanguageChosenInALevelClearsEveryCategorysRevealedLetters) {
  WritePreferences(R"({"lang_chosen": 1, "language": "english"})");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  // Gives a category other than the played one something to lose, and a level number above 1 that
  // has to survive the change.
  StoreLevel("sea_life", 2, [](game::LevelInfo& progress) { progress.lettersOppened = 2; });
  OpenLevelAfterBoot("fruit_veg");
  Screen()->UseHint(Hint::one_letter);
  // Without a revealed letter in the played level, the zero expected for it later would prove
  // nothing.
  ASSERT_EQ(LevelStateController::infoTosave.lettersOppened, 1);

  const std::string content = "Canvas/GenericPopupContainer/Wrapper/Frame/ScrollView/Viewport/Content";
  ASSERT_EQ(Do("click Canvas/Game/TopMenu/Menu"), "");
  ASSERT_EQ(Do("click Canvas/Popups/MenuPopup/Panel/Icons/Settings"), "");
  ASSERT_EQ(Do("until " + content + "/SettingsPopup/Language 5"), "");
  ASSERT_EQ(Do("click " + content + "/SettingsPopup/Language"), "");
  // Rows count from 0. The second one is german, as the check of the current localization below
  // confirms.
  ASSERT_EQ(Do("until " + content + "/LanguagesPopup/LanguageRow[1] 5"), "");
  ASSERT_EQ(Do("click " + content + "/LanguagesPopup/LanguageRow[1]"), "");
  // The choice reloads the game, so the main menu has to appear and the boot has to finish before
  // the results are read.
  ASSERT_EQ(Do("until Canvas/Menu 10"), "");
  ASSERT_TRUE(BootToEnd());
  ASSERT_EQ(Controller().CurrentLocalization.filename, "german");

  const auto save = testing_support::ReadSaveFile(DataFile("saves.json"));
  ASSERT_EQ(save["levelsInfo"].size(), 2u) << save.dump();
  for (const auto& record : save["levelsInfo"]) {
    EXPECT_EQ(record["lettersOppened"], 0) << record.dump();
    // The language change touches the letters but not the progress: sea_life stays at level 2 and
    // fruit_veg at level 1.
    EXPECT_EQ(record["currentLevel"], record["directoryName"] == "sea_life" ? 2 : 1) << record.dump();
  }
  // Asks the running save manager as well, since its copy in memory could differ from the file
  // just read.
  for (const char* folder : {"sea_life", "fruit_veg"}) {
    EXPECT_EQ(Controller().SaveManager().GetDirectoryState(folder).lettersOppened, 0) << folder;
  }
}

}  // namespace

namespace {

// One row holds the inputs first and then the prices they must lead to. The last number is the
// completion reward that stands after the preparation.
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
    // The switch and the reward must be set before the preparation, which works from them. The
    // reward is set anew for each row because the preparation may replace it: in the betting row
    // 60 becomes 100.
    Controller().MutableGameSettings().useBets = c.useBets;
    LevelStateController::completeLvlCoins = c.levelCoins;
    LevelStateController::PrepareSingleChoiceModeState(c.stake);
    EXPECT_EQ(LevelStateController::GetHintPrice(Hint::one_option), c.oneOption) << c.levelCoins;
    EXPECT_EQ(LevelStateController::GetHintPrice(Hint::two_options), c.twoOptions) << c.levelCoins;
    EXPECT_EQ(LevelStateController::GetHintPrice(Hint::chance), c.chance) << c.levelCoins;
    // The bet hint costs the stake itself, which is 0 in the rows without bets.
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
  // The notice is given twice on purpose: the second must not add to the first, so the offset
  // below is 35 and not 70.
  layout->ReduceSizeForBanner();
  layout->ReduceSizeForBanner();
  Frames(2);
  EXPECT_FLOAT_EQ(letters->rect().anchoredPosition().y, start + 35);  // a bottom banner pushes the play area up
  EXPECT_FALSE(Find("Canvas/Game/TopMenu"));                          // the simplified menu takes over
  layout->DefaultSize();
  EXPECT_FLOAT_EQ(letters->rect().anchoredPosition().y, start);
}

// The huge number must neither stop the start nor reach the board, which gets 30 tiles instead.
TEST_F(LevelTest, AnOutOfRangeBoardSizeIsClampedAndTheLevelPlays) {
  ExpectLogged("fullLettersCount 100000000 is out of range, using 30");
  const auto file = CopyResources() / "details" / "settings" / "Game.json";
  auto settings = nlohmann::ordered_json::parse(std::ifstream(file));
  settings["fullLettersCount"] = 100000000;
  std::ofstream(file) << settings.dump(1);
  OpenLevel("fruit_veg");
  EXPECT_EQ(Controller().FullLettersCount(), 30);
  EXPECT_EQ(Screen()->Letters().size(), 30u);
  Type(RightAnswer());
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

// GoogleTest finds this by argument-dependent lookup and names the case in its output. Without it
// the raw bytes of the struct would be printed.
void PrintTo(const MenuFormCase& c, std::ostream* os) { *os << c.name; }

// Repeats the set-up of LevelTest, because a parameterised test needs a fixture that also carries
// the parameter interface.
class LevelMenuFormTest : public LevelPlayFixture, public ::testing::WithParamInterface<MenuFormCase> {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    UseTestEconomy();
  }
};

TEST_P(LevelMenuFormTest, ShowsTheBalanceAndTheLevelAndOneHintsButton) {
  // The setting has to be in the file before the level opens, while the banner below acts on a
  // level already open.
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
  // The balance sits at a different path in each menu form, so it is found by its tag. Exactly one
  // may turn up, which also makes reading counters[0] valid.
  const auto counters = engine::World::Current().FindObjectsWithTag("coinText");
  ASSERT_EQ(counters.size(), 1u);
  auto* balance = counters[0]->GetComponent<engine::ui::Text>();
  EXPECT_EQ(balance->text(), "1000");
  Screen()->UseHint(Hint::one_letter);
  EXPECT_EQ(balance->text(), std::to_string(Controller().Coins));

  // The hints button sits under one of two parents depending on the form. Two hits would mean that
  // both menus are active, none that the player cannot reach the hints.
  std::vector<std::string> hintButtons;
  for (const char* path : {"Canvas/Game/Actions/Hints", "Canvas/Game/MenuActions/Hints"}) {
    if (Find(path)) hintButtons.push_back(path);
  }
  ASSERT_EQ(hintButtons.size(), 1u);
  ASSERT_EQ(Do("click " + hintButtons[0]), "");
  EXPECT_TRUE(FindAny("Canvas/Popups/HintsPopup")->activeSelf());
}

// The last argument turns the case name into part of the test name, so names must be unique and
// made of letters, digits or underscores.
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

// The last notice decides. In "RDR" the final R leaves the layout shifted, in "RDRD" the final D
// takes that back, and "RR" shifts once. A leading D has nothing to undo.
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
    // The base positions are taken before the first notice, so they show the layout without a
    // banner.
    const float lettersY = letters->rect().anchoredPosition().y;
    const float taskY = task->rect().anchoredPosition().y;
    for (const char* notice = c.notices; *notice; ++notice) {
      if (*notice == 'R') layout->ReduceSizeForBanner();
      if (*notice == 'D') layout->DefaultSize();
    }
    // The notices above came before the sizing, so their result is judged once the layout has been
    // sized.
    WaitUntilPlayable();
    EXPECT_EQ(layout->shifted, c.shifted);
    EXPECT_FLOAT_EQ(letters->rect().anchoredPosition().y, lettersY + (c.shifted ? 35 : 0));
    EXPECT_FLOAT_EQ(task->rect().anchoredPosition().y, taskY + (c.shifted ? 35 : 0));
    EXPECT_FLOAT_EQ(layout->lettersGroup->cellSize().y, c.shifted ? 100 : 130);
    // Taking the banner away must lead back to the same base from either state. It also shows that
    // a shift made early can be undone later.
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
  // The mode is stored on the category and again on its levels, so both are changed. Otherwise a
  // known mode could remain in one of the two places.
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
