#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/level/GameSceneCanvasBehavior.h"
#include "game/level/HintPopup.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

using game::Hint;
using game::LevelStateController;
using LevelTest = LevelPlayFixture;

TEST_F(LevelTest, SolvingByClickingPaysSavesAndContinuesToTheNextLevel) {
  OpenLevel("fruit_veg");
  EXPECT_EQ(LevelStateController::currentLevel.index, 1);
  EXPECT_EQ(TextAt("Canvas/Game/TopMenu/Level/Text"), "1");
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

TEST_F(LevelTest, ASwipeOverTwoHundredUnitsClearsTheAnswerOnce) {
  OpenLevel("fruit_veg");
  ClickWord("ap");
  ASSERT_EQ(Do("drag Canvas/Game/LettersFields/LetterField[0] 200 0"), "");
  EXPECT_EQ(SlotsText(), "AP...");
  ASSERT_EQ(Do("drag Canvas/Game/LettersFields/LetterField[0] 201 0"), "");
  EXPECT_EQ(SlotsText(), ".....");
}

TEST_F(LevelTest, AGermanLevelPlaysWithItsUmlauts) {
  WritePreferences(R"({"lang_chosen": 1, "language": "german"})");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  game::LevelInfo progress = Controller().SaveManager().GetDirectoryState("household");
  progress.directoryName = "household";
  progress.currentLevel = 4;  // "tür"
  Controller().SaveGameState(progress);
  OpenLevelAfterBoot("household");
  EXPECT_EQ(LevelStateController::rightAnswerNoSpaces, "t\xc3\xbcr");
  Type("T\xc3\x9c");  // "TÜ" typed upper case
  EXPECT_EQ(SlotsText(), "T\xc3\x9c.");
  ClickWord("r");
  Frames(2);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
  ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 5"), "");
  EXPECT_EQ(TextAt("Canvas/Popups/WinPopup/Answer"), "T\xc3\x9cR");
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

TEST_F(LevelTest, LevelsOfModesToComeShowTheirPictureAndSaySo) {
  ExpectLogged("Answer variant levels are not available yet");
  ExpectLogged("The game mode 1 is not available yet");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  Controller().CurrentCategory = Controller().GetCategoryByName("animals");  // answer variants
  engine::World::Current().LoadScene(1);
  Frames(90);
  EXPECT_TRUE(Screen()->Letters().empty());
  EXPECT_FALSE(LevelStateController::isPaused);  // the menu still leads away
  EXPECT_NE(Find("Canvas/Game/Task/Card/TaskImage")->GetComponent<engine::ui::Image>()->sprite(), nullptr);
  ASSERT_FALSE(Logged().empty());
  EXPECT_NE(Logged().back().find("not available yet"), std::string::npos) << Logged().back();

  OpenLevelAfterBoot("sea_life");  // the Pixel mode: played as a plain picture for now
  EXPECT_NE(Logged().back().find("not available yet"), std::string::npos) << Logged().back();
  Type(LevelStateController::rightAnswerNoSpaces);
  Frames(2);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
}

}  // namespace
