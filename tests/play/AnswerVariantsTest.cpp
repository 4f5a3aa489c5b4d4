#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/LocalizationData.h"
#include "game/level/GameSceneCanvasBehavior.h"
#include "game/ads/WinPopup.h"
#include "game/modes/ChoseAnAnswerBox.h"
#include "game/modes/ChoseAnAnswerManager.h"
#include "game/services/SoundsController.h"
#include "game/services/ThemeColors.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

namespace fs = std::filesystem;
using game::ChoseAnAnswerManager;
using game::Hint;
using game::LevelStateController;

// Object paths in the level scene. kHints ends in a slash because a button name is appended
// straight to it.
const std::string kBox = "Canvas/Game/ChoseAnAnswerBox";
const std::string kBets = "Canvas/Game/BetBox";
const std::string kHints = "Canvas/Popups/HintsPopup/Buttons/";
const char* kChoiceCategory = "animals";  // every level answered by choosing

// Plays the answer-variant levels of the shipped "animals" category.
class AnswerVariantsTest : public LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    UseTestEconomy();
  }
  // Game settings of a copied resource tree; call before Enter.
  // Boots and opens the category's current level.
  void Enter() {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    OpenAgain();
  }

  // Loads the level scene for category_ without touching the stored level, so the same level comes
  // back. The category is looked up by name each time, which lets a test change category_ first.
  void OpenAgain() {
    Controller().CurrentCategory = Controller().GetCategoryByName(category_);
    engine::World::Current().LoadScene(1);
    Frames(1);
  }

  // Leaves through the in-game menu and comes back to the same level, as a player would.
  void LeaveAndComeBack() {
    ASSERT_EQ(Do("click Canvas/Game/TopMenu/Menu"), "");
    ASSERT_EQ(Do("click Canvas/Popups/MenuPopup/Panel/MainMenu"), "");
    ASSERT_EQ(Do("until Canvas/Menu 5"), "");
    // The reloaded menu brings its own sounds, which are ready before a player can pick again.
    Frames(2);
    // Waits at most 300 frames for the sounds and then goes on regardless; only the steps after it
    // can fail.
    for (int frame = 0; frame < 300 && !game::SoundsController::instance()->IsStarted(); ++frame) Frames(1);
    OpenAgain();
  }

  // Both conditions matter: the answers must have been shown and the level must not be paused.
  // Gives up after 600 frames with a failure, so a bet box still waiting for a stake ends here
  // too.
  void WaitForAnswers() {
    for (int frame = 0; frame < 600; ++frame) {
      if (ChoseAnAnswerManager::optionsShowed && !LevelStateController::isPaused) return;
      Frames(1);
    }
    FAIL() << "the answers never became playable";
  }

  // Chooses a bet button such as "Bet2" and confirms it. The empty results prove only that the
  // clicks were carried out, not that the game accepted the stake: a refused bet passes here as
  // well.
  void PlaceBet(const std::string& bet) {
    ASSERT_EQ(Do("until " + kBets + "/Confirm 10"), "");
    ASSERT_EQ(Do("click " + kBets + "/Bets/" + bet), "");
    ASSERT_EQ(Do("click " + kBets + "/Confirm"), "");
  }

  // Buys a hint through the hints panel: 0, 1 and 2 are its three buttons.
  void BuyHint(int button) {
    // Object names, not effects: in these tests Reveal removes one wrong answer, Remove takes away
    // two, and Solve buys a second chance.
    static const char* const kButtons[] = {"Reveal", "Remove", "Solve"};
    ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
    Frames(2);
    ASSERT_EQ(Do(std::string("click ") + kHints + kButtons[button]), "");
    Frames(2);
  }

  static std::string Answer(size_t i) { return kBox + "/Answer" + std::to_string(i); }
  // Counted from the box itself, so the tests follow the scene when it has more or fewer buttons.
  size_t AnswerCount() const { return FindAny(kBox)->GetComponent<game::ChoseAnAnswerBox>()->buttons.size(); }
  std::string Label(size_t i) const { return TextAt(Answer(i) + "/Text"); }
  engine::Animator* Machine(size_t i) const { return FindAny(Answer(i))->GetComponent<engine::Animator>(); }
  // The animator's state tells what an answer is going through: "Loop" while a second chance is
  // held, "ClickedFalse" after a wrong press, "WrongHide" once hints have removed it, "Idle" when
  // nothing has happened to it.
  std::string State(size_t i) const { return Machine(i)->currentStateName(); }
  bool Pressable(size_t i) const { return FindAny(Answer(i))->GetComponent<engine::ui::Button>()->interactable(); }

  // The button a player who knows the answer presses, read from the content, not from the code.
  size_t RightIndex() const {
    const std::string right = engine::unicode::ToUpper(LevelStateController::currentLevel.rightAnswer);
    for (size_t i = 0; i < AnswerCount(); ++i) {
      if (Label(i) == right) return i;
    }
    // ASSERT and FAIL cannot be used in a function that returns a value, so this records the
    // failure and hands back a usable index.
    ADD_FAILURE() << "no button shows " << right;
    return 0;
  }
  // Indexes in button order, so front() and back() are two different answers as long as there are
  // at least two wrong ones.
  std::vector<size_t> WrongIndexes() const {
    std::vector<size_t> wrong;
    for (size_t i = 0; i < AnswerCount(); ++i) {
      if (i != RightIndex()) wrong.push_back(i);
    }
    return wrong;
  }
  // Succeeds even when the game ignores the press, for example on an answer already shown wrong;
  // the caller has to check the effect.
  void Press(size_t i) { ASSERT_EQ(Do("click " + Answer(i)), ""); }

  // Frames until the level has ended and its win screen has counted up the coins.
  void WaitForWinScreen() {
    ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 5"), "");
    Frames(72);
  }

  // Tells a chosen bet from the others, since the highlight is the colour of the button's image.
  engine::gfx::Color Tint(const std::string& bet) const {
    return FindAny(kBets + "/Bets/" + bet)->GetComponent<engine::ui::Image>()->color();
  }

  // Runs frames until `done` holds, within a generous game time; false when it never did.
  bool WaitFor(const std::function<bool()>& done) {
    for (int frame = 0; frame < 600; ++frame) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  static int Coins() { return Controller().Coins; }
  // The answers known to be wrong, through hints or a wrong press, as kept in the level's record.
  std::vector<std::string> Disclosed() const { return LevelStateController::infoTosave.DisclosedAnswers(); }

  std::string category_ = kChoiceCategory;
};

// The stake, the payout and the record of a lost level, for one choice. A stake is always 70 (the
// third bet) and the level's reward 60; the player starts with 1000 coins.
struct PayoutCase {
  const char* name;
  bool useBets;
  bool deductCoinsWhenWrong;
  bool right;
  // With bets the stake has already been taken by then: 1000 - 70 = 930.
  int coinsOnceShown;  // after the answers have appeared
  int coinsAtEnd;
  // The net result of the level, stake included: a won bet ends on 1070 coins and shows +70.
  const char* label;  // the coins the win screen shows
  // Holds only what a loss took on top of the stake, so a lost bet of 70 is recorded as 0.
  int failedCoins;    // the recorded failed level; INT_MIN for none
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const PayoutCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds just the parameter, because the fixture already brings the test base
// class.
class AnswerPayoutTest : public AnswerVariantsTest, public ::testing::WithParamInterface<PayoutCase> {};

// Plays one level per case, from the bet (if any) to the win screen, then compares the coins in
// play, the label, the mascot and the saved record.
TEST_P(AnswerPayoutTest, PaysByTheChoiceAndRecordsALoss) {
  const PayoutCase& c = GetParam();
  ChangeSettings({{"useBets", c.useBets}, {"deductCoinsWhenWrong", c.deductCoinsWhenWrong}});
  Enter();
  if (c.useBets) {
    ASSERT_EQ(Do("until " + kBets + "/Confirm 10"), "");
    EXPECT_EQ(TextAt(kBets + "/Bets/Bet0/Text"), "50");
    EXPECT_EQ(TextAt(kBets + "/Bets/Bet3/Text"), "80");
    // A second choice replaces the first: only the last is staked and highlighted.
    ASSERT_EQ(Do("click " + kBets + "/Bets/Bet0"), "");
    PlaceBet("Bet2");
    // The replaced choice has to return to the level's colour, or two bets would look staked at
    // once.
    EXPECT_EQ(Tint("Bet0"), game::LevelFrontendController::levelColor);
    EXPECT_EQ(Tint("Bet2"), game::ThemeColorOf(game::ThemeColorEnum::Positive));
  }
  WaitForAnswers();
  // FindAny also returns inactive objects, which this check needs.
  EXPECT_FALSE(FindAny(kBets)->activeSelf());
  EXPECT_EQ(Coins(), c.coinsOnceShown);
  EXPECT_EQ(LevelStateController::infoTosave.levelBet, c.useBets ? 70 : 0);
  const size_t pressed = c.right ? RightIndex() : WrongIndexes().front();
  Press(pressed);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
  ASSERT_EQ(Do("until Canvas/Popups/WinPopup/Continue 5"), "");
  // The count runs towards the amount the label ends on and never past it.
  const int shownAtEnd = std::stoi(c.label);
  // Compares absolute amounts, so a count down to -70 follows the same rule as one up to +70: -35
  // passes, -71 does not. For a label of 0 anything but 0 fails.
  for (int frame = 0; frame < 72; ++frame) {
    Frames(1);
    const std::string shown = TextAt("Canvas/Popups/WinPopup/Reward/Cost");
    // The label can still be empty, and std::stoi throws on an empty string.
    if (shown.empty()) continue;
    EXPECT_LE(std::abs(std::stoi(shown)), std::abs(shownAtEnd)) << shown;
  }
  EXPECT_EQ(State(pressed), c.right ? "ClickedRight" : "ClickedFalse");
  if (!c.right) EXPECT_EQ(State(RightIndex()), "Right");  // the right answer is shown after a wrong one
  EXPECT_EQ(Coins(), c.coinsAtEnd);
  EXPECT_EQ(TextAt("Canvas/Popups/WinPopup/Reward/Cost"), c.label);
  // A lost level shows the sad mascot.
  const auto* win = FindAny("Canvas/Popups/WinPopup")->GetComponent<game::WinPopup>();
  const auto* mascot = FindAny("Canvas/Popups/WinPopup/WinMan")->GetComponent<engine::ui::Image>();
  // Without this a missing picture could equal an empty mascot sprite and pass for a loss.
  ASSERT_NE(win->loseman, nullptr);
  EXPECT_EQ(mascot->sprite() == win->loseman, !c.right);
  const auto failed = SavedRecord(kChoiceCategory)["failedLevels"];
  // A level that was won may leave the list out of the record or leave it empty; both mean no
  // loss.
  if (c.failedCoins == INT_MIN) {
    EXPECT_TRUE(failed.is_null() || failed.empty()) << failed.dump();
  } else {
    ASSERT_EQ(failed.size(), 1u) << failed.dump();
    EXPECT_EQ(failed[0]["orderNumber"], 1);
    EXPECT_EQ(failed[0]["coins"], c.failedCoins);
  }
  EXPECT_EQ(SavedRecord(kChoiceCategory)["levelBet"], 0);  // the stake belongs to the finished level only
}

// A won bet pays the stake back twice: 930 + 140 = 1070. A lost bet keeps the 930 whether or not
// deductCoinsWhenWrong is set. Without bets a win adds the reward, 1000 + 60 = 1060, and a loss
// costs nothing unless the setting takes the same 60, which leaves 940.
INSTANTIATE_TEST_SUITE_P(
    Choices, AnswerPayoutTest,
    ::testing::Values(PayoutCase{"BetWon", true, false, true, 930, 1070, "+70", INT_MIN},
                      PayoutCase{"BetLost", true, false, false, 930, 930, "-70", 0},
                      PayoutCase{"BetLostDeductsNothingMore", true, true, false, 930, 930, "-70", 0},
                      PayoutCase{"Won", false, false, true, 1000, 1060, "+60", INT_MIN},
                      PayoutCase{"Lost", false, false, false, 1000, 1000, "0", 0},
                      PayoutCase{"LostTakesTheReward", false, true, false, 1000, 940, "-60", -60}),
    [](const auto& info) { return std::string(info.param.name); });

// Tries Confirm three times: with no choice, with a choice 10 coins too dear, and with one the
// player can pay. After each refusal the box must stay open.
TEST_F(AnswerVariantsTest, ABetNeedsAChosenValueAndTheCoinsForIt) {
  ChangeSettings({{"useBets", true}});
  Enter();
  ASSERT_EQ(Do("until " + kBets + "/Confirm 10"), "");
  ASSERT_EQ(Do("click " + kBets + "/Confirm"), "");  // nothing chosen yet
  // Leaves time for the answers to appear, had the bet been accepted by mistake.
  Frames(30);
  EXPECT_TRUE(Find(kBets));
  EXPECT_FALSE(Find(Answer(0)));
  Controller().Coins = 60;
  ASSERT_EQ(Do("click " + kBets + "/Bets/Bet2"), "");  // 70
  ASSERT_EQ(Do("click " + kBets + "/Confirm"), "");
  Frames(30);
  EXPECT_TRUE(Find(kBets));
  EXPECT_EQ(Coins(), 60);
  PlaceBet("Bet0");  // 50
  WaitForAnswers();
  // 60 - 50 = 10: only the accepted stake is taken, nothing for the refused one.
  EXPECT_EQ(Coins(), 10);
  // The hint's price depends on the stake: 25 here with 50 staked, while the same hint costs 21 in
  // the tests without bets.
  EXPECT_EQ(LevelStateController::GetHintPrice(Hint::one_option), 25);
}

// Stops the game between the stake and the answer, so the stake has to come back from the saved
// record.
TEST_F(AnswerVariantsTest, AStakeAlreadyPaidIsNotPaidAgainAfterARestart) {
  ChangeSettings({{"useBets", true}});
  Enter();
  PlaceBet("Bet2");
  WaitForAnswers();
  ASSERT_EQ(Coins(), 930);
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  OpenAgain();
  // No bet is placed this time; if the box asked for one again, this wait would fail.
  WaitForAnswers();
  EXPECT_FALSE(FindAny(kBets)->activeSelf());
  EXPECT_EQ(Coins(), 930);
  Press(RightIndex());
  // The restored stake still pays double: 930 + 2 * 70 = 1070.
  EXPECT_EQ(Coins(), 1070);
}

// With bets the bet box had let the player act; the answers still wait for each other.
TEST_F(AnswerVariantsTest, PressesWaitUntilEveryAnswerIsOut) {
  ChangeSettings({{"useBets", true}});
  Enter();
  PlaceBet("Bet1");
  // Catches the moment when the first answer is out and the last is not; the check below makes
  // sure the moment was not missed.
  ASSERT_EQ(Do("until " + Answer(0) + " 10"), "");
  ASSERT_FALSE(Find(Answer(AnswerCount() - 1)));
  Press(0);
  ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
  Frames(1);
  EXPECT_FALSE(game::LevelFrontendController::levelCompleted);
  EXPECT_FALSE(FindAny("Canvas/Popups/HintsPopup")->activeSelf());
  WaitForAnswers();
  // The early press was dropped, not kept for later: the answer is still untouched once all are
  // out.
  EXPECT_EQ(State(0), "Idle");
  Press(RightIndex());
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
}

// The chance costs 25 (1000 - 25 = 975). A right first press returns it with the reward: 975 + 60
// + 25 = 1060, shown as +85.
TEST_F(AnswerVariantsTest, AnUnneededSecondChanceIsPaidBack) {
  Enter();
  WaitForAnswers();
  BuyHint(2);
  Frames(30);
  EXPECT_EQ(Coins(), 975);
  for (size_t i = 0; i < AnswerCount(); ++i) EXPECT_EQ(State(i), "Loop") << i;  // the chance shows on every answer
  Press(RightIndex());
  WaitForWinScreen();
  EXPECT_EQ(Coins(), 1060);
  EXPECT_EQ(TextAt("Canvas/Popups/WinPopup/Reward/Cost"), "+85");
}

// Spends the chance on one wrong answer, leaves and returns, then loses with another wrong answer.
// The mistake has to survive the reload, and the price stays paid.
TEST_F(AnswerVariantsTest, ASecondChanceLetsOneWrongPressPassAlsoAfterLeaving) {
  Enter();
  WaitForAnswers();
  BuyHint(2);
  const std::vector<size_t> wrong = WrongIndexes();
  Press(wrong[0]);
  Frames(30);
  EXPECT_FALSE(game::LevelFrontendController::levelCompleted);
  EXPECT_EQ(State(wrong[0]), "ClickedFalse");
  EXPECT_FALSE(Pressable(wrong[0]));
  EXPECT_EQ(State(wrong[1]), "Idle");  // the chance is used up
  EXPECT_EQ(Disclosed(), std::vector<std::string>{Label(wrong[0])});
  Press(wrong[0]);  // the answer already shown wrong proves nothing
  EXPECT_FALSE(game::LevelFrontendController::levelCompleted);

  // Remembered by text, as the answer is looked up again after the reload and may then sit on
  // another button.
  const std::string tried = Label(wrong[0]);
  LeaveAndComeBack();
  WaitForAnswers();
  std::vector<size_t> triedNow;
  for (size_t i = 0; i < AnswerCount(); ++i) {
    if (Label(i) == tried) triedNow.push_back(i);
  }
  ASSERT_EQ(triedNow.size(), 1u);
  Frames(30);
  EXPECT_EQ(State(triedNow[0]), "WrongOnStart");
  EXPECT_FALSE(Pressable(triedNow[0]));
  ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
  Frames(2);
  // After a mistake no hint can be bought any more, also in the reopened level.
  for (const char* hint : {"Reveal", "Remove", "Solve"}) {
    EXPECT_FALSE(Find(kHints + hint)->GetComponent<engine::ui::Button>()->interactable()) << hint;
  }
  ASSERT_EQ(Do("key escape"), "");
  Frames(2);
  const std::vector<size_t> wrongNow = WrongIndexes();
  // Picks a wrong answer that has not been tried; pressing the tried one again would do nothing.
  Press(wrongNow[0] == triedNow[0] ? wrongNow[1] : wrongNow[0]);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
  // 1000 - 25: a used chance is not paid back, and the loss itself costs nothing under these
  // settings.
  EXPECT_EQ(Coins(), 975);
  EXPECT_EQ(LevelStateController::infoTosave.failedLevels.size(), 1u);
}

// A second chance used up by a wrong press stays used after the game is closed and opened again:
// the tried answer shows wrong, no refund comes with a right answer, and the next wrong press ends
// the level. With bets the stake is 80 and the chance 48; without, the reward is 60 and the chance 25.
struct UsedChanceCase {
  const char* name;
  bool useBets;
  bool right;  // the press after the restart
  int coinsBeforeTheAnswer;
  int coinsAtEnd;
};

void PrintTo(const UsedChanceCase& c, std::ostream* out) { *out << c.name; }

class UsedChanceTest : public AnswerVariantsTest, public ::testing::WithParamInterface<UsedChanceCase> {};

TEST_P(UsedChanceTest, AUsedSecondChanceStaysUsedAfterARestart) {
  const UsedChanceCase& c = GetParam();
  ChangeSettings({{"useBets", c.useBets}});
  Enter();
  if (c.useBets) PlaceBet("Bet3");
  WaitForAnswers();
  BuyHint(2);
  ASSERT_EQ(Coins(), c.coinsBeforeTheAnswer);
  const std::string tried = Label(WrongIndexes().front());
  Press(WrongIndexes().front());
  ASSERT_FALSE(game::LevelFrontendController::levelCompleted);

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  EXPECT_EQ(SavedRecord(kChoiceCategory)["disclosedAnswers"], nlohmann::json::array({tried}));
  OpenAgain();
  WaitForAnswers();
  EXPECT_TRUE(LevelStateController::infoTosave.chanseUsed);
  size_t triedNow = AnswerCount();
  for (size_t i = 0; i < AnswerCount(); ++i) {
    if (Label(i) == tried) triedNow = i;
    EXPECT_FALSE(Machine(i)->GetBool("isLoop")) << "the chance shows as still to come on " << Label(i);
  }
  ASSERT_LT(triedNow, AnswerCount());
  EXPECT_TRUE(WaitFor([&] { return State(triedNow) == "WrongOnStart"; }));
  EXPECT_FALSE(Pressable(triedNow));
  ASSERT_EQ(Coins(), c.coinsBeforeTheAnswer);

  size_t press = RightIndex();
  if (!c.right) {
    for (size_t i : WrongIndexes()) {
      if (i != triedNow) press = i;
    }
  }
  Press(press);
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted) << "a second wrong press was forgiven";
  EXPECT_EQ(Coins(), c.coinsAtEnd);
  EXPECT_EQ(LevelStateController::infoTosave.failedLevels.size(), c.right ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Presses, UsedChanceTest,
                         ::testing::Values(UsedChanceCase{"RightWithoutBets", false, true, 975, 1035},
                                           UsedChanceCase{"WrongWithoutBets", false, false, 975, 975},
                                           UsedChanceCase{"RightWithABet", true, true, 872, 1032},
                                           UsedChanceCase{"WrongWithABet", true, false, 872, 872}),
                         [](const auto& info) { return std::string(info.param.name); });

// Answers removed by a paid hint stay removed after a restart, and the hints go on from there.
TEST_F(AnswerVariantsTest, RemovedAnswersStayRemovedAfterARestart) {
  Enter();
  WaitForAnswers();
  BuyHint(0);
  ASSERT_EQ(Disclosed().size(), 1u);
  const std::string removed = Disclosed().front();
  const int coins = Coins();
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  OpenAgain();
  WaitForAnswers();
  EXPECT_EQ(Disclosed(), std::vector<std::string>{removed});
  size_t removedNow = AnswerCount();
  for (size_t i = 0; i < AnswerCount(); ++i) {
    if (Label(i) == removed) removedNow = i;
  }
  ASSERT_LT(removedNow, AnswerCount()) << removed;
  EXPECT_TRUE(WaitFor([&] { return State(removedNow) == "WrongHide"; }));
  EXPECT_FALSE(Pressable(removedNow));
  EXPECT_EQ(ChoseAnAnswerManager::wrongAnswers.size(), WrongIndexes().size() - 1) << "a hint could remove it again";
  ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
  ASSERT_EQ(Do("until " + kHints + "Reveal 5"), "");
  EXPECT_TRUE(Find(kHints + "Reveal")->GetComponent<engine::ui::Button>()->interactable());
  EXPECT_FALSE(Find(kHints + "Remove")->GetComponent<engine::ui::Button>()->interactable());
  EXPECT_FALSE(Find(kHints + "Solve")->GetComponent<engine::ui::Button>()->interactable());
  EXPECT_EQ(Coins(), coins);
}

// Each removal costs 21: 979, 958, 937. Leaving after the first shows that removed answers are
// remembered, so three purchases name three different answers.
TEST_F(AnswerVariantsTest, HintsRemoveWrongAnswersEachOnceAndNothingWhenNoneIsLeft) {
  Enter();
  WaitForAnswers();
  BuyHint(0);
  EXPECT_EQ(Coins(), 979);
  ASSERT_EQ(Disclosed().size(), 1u);
  LeaveAndComeBack();
  WaitForAnswers();
  BuyHint(0);  // the panel offers one more removal, never of the answer already gone
  EXPECT_EQ(Coins(), 958);
  // Goes straight to the level screen, not through the panel's button.
  Screen()->UseHint(Hint::one_option);
  EXPECT_EQ(Coins(), 937);
  const std::vector<std::string> removed = Disclosed();
  EXPECT_EQ(std::set<std::string>(removed.begin(), removed.end()).size(), 3u);
  Frames(30);
  for (size_t i : WrongIndexes()) {
    EXPECT_EQ(State(i), "WrongHide") << Label(i);
    EXPECT_FALSE(Pressable(i)) << Label(i);
  }
  EXPECT_EQ(State(RightIndex()), "Idle");

  // Opened first so that the check below can see it stay open when a hint has nothing to remove
  // and is not sold.
  ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
  Screen()->UseHint(Hint::one_option);  // no wrong answer left
  Screen()->UseHint(Hint::two_options);
  EXPECT_EQ(Coins(), 937);
  EXPECT_TRUE(FindAny("Canvas/Popups/HintsPopup")->activeSelf());
  EXPECT_EQ(Disclosed().size(), 3u);
}

// Both removals come in one purchase for 38 coins: 1000 - 38 = 962.
TEST_F(AnswerVariantsTest, TwoOptionsRemoveTwoWrongAnswersAndEndTheHints) {
  Enter();
  WaitForAnswers();
  BuyHint(1);
  EXPECT_EQ(Coins(), 962);
  ASSERT_EQ(Disclosed().size(), 2u);
  EXPECT_NE(Disclosed()[0], Disclosed()[1]);
  size_t hidden = 0;
  for (size_t i : WrongIndexes()) hidden += Pressable(i) ? 0 : 1;
  EXPECT_EQ(hidden, 2u);
  ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
  Frames(2);
  // The single removal is closed too, although one wrong answer is still in play.
  EXPECT_FALSE(Find(kHints + "Reveal")->GetComponent<engine::ui::Button>()->interactable());
}

TEST_F(AnswerVariantsTest, ABannerMakesRoomAboveTheBetsAndTheAnswers) {
  ChangeSettings({{"useBets", true}});
  Enter();
  ASSERT_EQ(Do("until " + kBets + "/Confirm 10"), "");
  auto* layout = Find("Canvas/Game")->GetComponent<game::GameSceneCanvasBehavior>();
  engine::Object* bets = FindAny(kBets);
  engine::Object* answers = FindAny(kBox);
  // Taken before the layout changes, to compare with the shifted boxes and again after
  // DefaultSize.
  const engine::Vec2 betsAt = bets->rect().anchoredPosition(), answersAt = answers->rect().anchoredPosition();
  const engine::Vec2 betsSize = bets->rect().sizeDelta(), answersSize = answers->rect().sizeDelta();
  // Called directly, so the test needs no advertising network.
  layout->ReduceSizeForBanner();
  Frames(2);
  EXPECT_FLOAT_EQ(bets->rect().anchoredPosition().y, betsAt.y + 35);  // a bottom banner pushes them up
  EXPECT_FLOAT_EQ(answers->rect().anchoredPosition().y, answersAt.y + 35);
  EXPECT_FLOAT_EQ(bets->rect().sizeDelta().y, betsSize.y - 30);
  EXPECT_FLOAT_EQ(answers->rect().sizeDelta().y, answersSize.y - 30);
  PlaceBet("Bet0");  // the smaller box still works
  WaitForAnswers();
  layout->DefaultSize();
  EXPECT_EQ(bets->rect().anchoredPosition(), betsAt);
  EXPECT_EQ(answers->rect().sizeDelta(), answersSize);
  Press(RightIndex());
  EXPECT_TRUE(game::LevelFrontendController::levelCompleted);
}

// Every answer-variant level of every shipped language fills the answer buttons exactly (one right
// answer and the wrong ones, each shown once), and every answer fits its button at the smallest
// size the label shrinks to, without a word broken over two lines.
TEST_F(AnswerVariantsTest, EveryVariantLevelOfThePackFillsTheButtonsWithAnswersThatFit) {
  // One live level lends its label for measuring; the content of all the languages is then read
  // from the files without opening its levels.
  Enter();
  WaitForAnswers();
  const size_t buttons = AnswerCount();
  ASSERT_GT(buttons, 1u);
  auto* label = Find(Answer(0) + "/Text")->GetComponent<engine::ui::Text>();
  const engine::Vec2 box = label->rect().size();
  // The smallest size is the last resort: text too big here cannot be made to fit by shrinking.
  label->SetFontSize(label->minSize());
  auto fits = [label, box](const std::string& text) {
    std::string word;
    std::vector<std::string> words;
    // The added space closes the last word, which would otherwise never reach the list.
    for (char c : text + " ") {
      if (c != ' ') {
        word += c;
      } else if (!word.empty()) {
        words.push_back(word);
        word.clear();
      }
    }
    // Without wrapping the preferred width is that of the whole word, so a word wider than the box
    // is caught instead of being split.
    label->SetWrap(false);
    for (const auto& each : words) {
      label->SetText(each);
      if (label->PreferredSize().x > box.x) return false;
    }
    // A single word stays unwrapped; several may spread over lines as long as their total height
    // fits.
    label->SetWrap(words.size() > 1);
    label->SetText(text);
    return label->PreferredSize(box.x).y <= box.y;
  };
  int levels = 0;
  const fs::path folder = fs::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources" / "details" / "localizations";
  for (const char* language : {"english", "french", "german", "russian", "spanish"}) {
    const auto text = engine::files::ReadText((folder / (std::string(language) + ".json")).string());
    ASSERT_TRUE(text) << language;
    const auto content = engine::Json::parse(*text).get<game::LocalizationData>();
    for (const game::Category& category : content.tasksData) {
      for (const game::Level& level : category.Levels) {
        if (level.AnswerType() != game::AnswerType::Variants) continue;
        ++levels;
        const std::string where = std::string(language) + " " + category.folderName + " " + std::to_string(level.index);
        const std::string right = engine::unicode::ToLower(level.rightAnswer);
        const auto answers = ChoseAnAnswerManager::AnswersFor(level, right, buttons);
        std::set<std::string> labels;
        // The set drops repeats after upper-casing, so two answers that differ only in case leave
        // it one short of the button count.
        for (const auto& answer : answers) {
          const std::string shown = engine::unicode::ToUpper(answer);
          labels.insert(shown);
          EXPECT_TRUE(fits(shown)) << where << ": " << shown;
        }
        EXPECT_EQ(level.wrongAnswers.size() + 1, buttons) << where;
        EXPECT_EQ(labels.size(), buttons) << where;
      }
    }
  }
  // Guards against passing without having measured a single level.
  EXPECT_GT(levels, 0);
}

// Writes screenshots of a variant level when GLIMPSE_SHOTS names a folder: a look, not a check.
// GLIMPSE_SHOTS_LANGUAGE, _SIZE ("1080x2340"), _CATEGORY, _LEVEL and _BETS ("1") choose what is shown.
TEST_F(AnswerVariantsTest, Screenshots) {
  const std::string dir = ShotOption("GLIMPSE_SHOTS", "");
  if (dir.empty()) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  const bool bets = ShotOption("GLIMPSE_SHOTS_BETS", "") == "1";
  ChangeSettings({{"useBets", bets}});
  ApplyShotSize();
  WritePreferences("{\"lang_chosen\": 1, \"language\": \"" + ShotOption("GLIMPSE_SHOTS_LANGUAGE", "english") + "\"}");
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  category_ = ShotOption("GLIMPSE_SHOTS_CATEGORY", kChoiceCategory);
  StoreLevel(category_, std::stoi(ShotOption("GLIMPSE_SHOTS_LEVEL", "1")));
  OpenAgain();
  if (bets) {
    ASSERT_EQ(Do("until " + kBets + "/Confirm 10"), "");
    Frames(30);
    Do("screenshot " + dir + "/0-bets.png");
    ASSERT_EQ(Do("click " + kBets + "/Bets/Bet2"), "");
    Frames(10);
    Do("screenshot " + dir + "/1-bet-chosen.png");
    ASSERT_EQ(Do("click " + kBets + "/Confirm"), "");
  }
  Frames(12);
  Do("screenshot " + dir + "/2-appearing.png");
  WaitForAnswers();
  Frames(30);
  Do("screenshot " + dir + "/3-answers.png");
  BuyHint(2);
  Frames(40);
  Do("screenshot " + dir + "/4-second-chance.png");
  const std::vector<size_t> wrong = WrongIndexes();
  Press(wrong.front());
  Frames(20);
  Do("screenshot " + dir + "/5-first-mistake.png");
  const std::string tried = Label(wrong.front());
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  OpenAgain();
  WaitForAnswers();
  Frames(30);
  Do("screenshot " + dir + "/5-after-a-restart.png");
  for (size_t i : WrongIndexes()) {
    if (Label(i) != tried) {
      Press(i);
      break;
    }
  }
  Frames(80);
  Do("screenshot " + dir + "/6-lost.png");
  WaitForWinScreen();
  Do("screenshot " + dir + "/7-lost-win-screen.png");
  ASSERT_EQ(Do("click Canvas/Popups/WinPopup/Continue"), "");
  ASSERT_EQ(Do("until Canvas/Game 5"), "");
  Frames(1);
  if (bets) PlaceBet("Bet0");
  WaitForAnswers();
  BuyHint(0);
  Frames(30);
  Do("screenshot " + dir + "/8-one-removed.png");
  Press(RightIndex());
  Frames(30);
  Do("screenshot " + dir + "/9-right.png");
  WaitForWinScreen();
  Do("screenshot " + dir + "/10-won-win-screen.png");
}

}  // namespace
