/*
 * Plays the rewarded advert offers on the two win screens, the coins popup and the hints panel,
 * and checks what is paid, what the buttons show and when they can be pressed. A test turns
 * adverts on before it opens a level, presses an offer, then calls Watch() to earn the reward or
 * Skip() to forgo it. An advert watched from the coins popup also starts a rest, whose end is kept
 * in the preference "endTime" and so survives a restart. The fixture's wall clock follows game
 * time, which lets the tests predict the timers.
 */
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/core/Time.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "game/ads/AdsController.h"
#include "game/ads/RewardedAdLabels.h"
#include "game/ads/WallTimeText.h"
#include "game/modes/ChoseAnAnswerManager.h"
#include "game/popups/MonetizationPopup.h"
#include "tests/play/RewardedAdFixture.h"

namespace {

using game::LevelStateController;
using std::chrono::milliseconds;

// The 3X offer brings the reward from 60 to 180. As the level's end has already paid 60, the
// advert adds the remaining 120.
TEST_F(RewardedAdTest, AWatchedAdvertMultipliesTheRewardOfTheWinScreen) {
  AdsOn();
  WinFirstLevel(kWin);
  ASSERT_TRUE(Shown(kWin + "/Multiply"));
  EXPECT_EQ(TextAt(kWin + "/Multiply/Text"), "3X");
  EXPECT_EQ(TextAt(kWin + "/Reward/Cost"), "+60");
  // Raised by hand so that the last check proves that the watched advert cleared it.
  Controller().shouldShowInterstitial = true;
  const int coins = Coins();
  ASSERT_EQ(Do("click " + kWin + "/Multiply"), "");
  Watch();
  EXPECT_EQ(TextAt(kWin + "/Reward/Cost"), "+180");
  EXPECT_EQ(Coins(), coins + 120);  // the 60 itself came with the level's end
  EXPECT_EQ(LevelStateController::infoTosave.coinsEarned, 180) << "the category counts the bonus with the reward";
  EXPECT_FALSE(Shown(kWin + "/Multiply"));
  EXPECT_FALSE(Controller().shouldShowInterstitial);
}

// The offer outlives a skipped advert, but its button is disabled until another advert is ready.
TEST_F(RewardedAdTest, ASkippedAdvertPaysNothingAndTheOfferWaitsForTheNextAdvert) {
  AdsOn();
  WinFirstLevel(kWin);
  const int coins = Coins();
  ASSERT_EQ(Do("click " + kWin + "/Multiply"), "");
  Skip();
  EXPECT_EQ(Coins(), coins);
  EXPECT_EQ(TextAt(kWin + "/Reward/Cost"), "+60");
  ASSERT_TRUE(Shown(kWin + "/Multiply"));
  // The test network needs half a second for a load, and only the few frames after closing have
  // passed.
  EXPECT_FALSE(Pressable(kWin + "/Multiply"));
  ASSERT_EQ(Do("click " + kWin + "/Multiply"), "");  // a disabled button shows nothing
  Frames(3);
  EXPECT_FALSE(Shown(kClose));
  ASSERT_EQ(Do("wait 0.8"), "");  // the next advert has loaded
  EXPECT_TRUE(Pressable(kWin + "/Multiply"));
  ASSERT_EQ(Do("click " + kWin + "/Multiply"), "");
  Watch();
  EXPECT_EQ(Coins(), coins + 120);
}

// The stake takes the place of the level's fixed reward: 70 becomes 210, and as 70 is already in
// the balance the advert adds 140.
TEST_F(RewardedAdTest, AWonBetIsMultipliedFromItsStake) {
  AdsOn({{"useBets", true}});
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  // The category is set before scene 1 loads, because this test enters the level directly instead
  // of through the menu.
  Controller().CurrentCategory = Controller().GetCategoryByName("animals");
  engine::World::Current().LoadScene(1);
  ASSERT_EQ(Do("until Canvas/Game/BetBox/Confirm 10"), "");
  ASSERT_EQ(Do("click Canvas/Game/BetBox/Bets/Bet2"), "");  // 70
  ASSERT_EQ(Do("click Canvas/Game/BetBox/Confirm"), "");
  const auto playable = [] { return game::ChoseAnAnswerManager::optionsShowed && !LevelStateController::isPaused; };
  // Gives the answers at most 600 frames to appear, ten seconds at 60 frames a second.
  for (int frame = 0; frame < 600 && !playable(); ++frame) Frames(1);
  const std::string right = engine::unicode::ToUpper(LevelStateController::currentLevel.rightAnswer);
  std::string answer;
  // Tries Answer0, Answer1 and so on until a text matches or an index has no button, so the number
  // of options need not be known. The right answer is upper-cased first to match the button texts.
  for (int i = 0; answer.empty() && FindAny("Canvas/Game/ChoseAnAnswerBox/Answer" + std::to_string(i)); ++i) {
    const std::string path = "Canvas/Game/ChoseAnAnswerBox/Answer" + std::to_string(i);
    if (TextAt(path + "/Text") == right) answer = path;
  }
  ASSERT_FALSE(answer.empty()) << "no button shows " << right;
  ASSERT_EQ(Do("click " + answer), "");
  ASSERT_EQ(Do("until " + kWin + "/Continue 5"), "");
  Frames(90);
  EXPECT_EQ(TextAt(kWin + "/Reward/Cost"), "+70");
  const int coins = Coins();
  ASSERT_EQ(Do("click " + kWin + "/Multiply"), "");
  Watch();
  EXPECT_EQ(TextAt(kWin + "/Reward/Cost"), "+210");
  EXPECT_EQ(Coins(), coins + 140);
}

// The multiply button sits in the Actions row. This level has no description to share the row, so
// once the offer is used up the row itself must disappear.
TEST_F(RewardedAdTest, TheSimpleWinScreenMultipliesTooAndFoldsItsEmptyActions) {
  AdsOn({{"simplifiedWinPopup", true}});
  WinFirstLevel(kSimple);
  ASSERT_TRUE(Shown(kSimple + "/Actions/DoubleCoins"));
  EXPECT_FALSE(Shown(kSimple + "/Actions/Description"));  // the apple has no description
  EXPECT_EQ(TextAt(kSimple + "/Actions/DoubleCoins/Text"), "3X");
  const int coins = Coins();
  ASSERT_EQ(Do("click " + kSimple + "/Actions/DoubleCoins"), "");
  Watch();
  EXPECT_EQ(TextAt(kSimple + "/Reward/Cost"), "+180");
  EXPECT_EQ(Coins(), coins + 120);
  EXPECT_FALSE(Shown(kSimple + "/Actions"));
}

// Follows the button through its states: the icon when idle, the waiting sign while an advert is
// requested, and the timer while it rests. The second advert at the end proves that the button
// works again after the rest.
TEST_F(RewardedAdTest, TheCoinsPopupPaysAWatchedAdvertThenRestsForTheDelay) {
  AdsOn();
  OpenLevel("fruit_veg");
  const std::string button = OpenCoinsPopup();
  ASSERT_TRUE(Shown(button));
  EXPECT_EQ(TextAt(button + "/Text"), "Get 100 coins");
  EXPECT_TRUE(Shown(button + "/Icon"));
  EXPECT_FALSE(Shown(button + "/Timer"));
  const int coins = Coins();
  ASSERT_EQ(Do("click " + button), "");
  Frames(1);
  EXPECT_TRUE(Shown(button + "/Waiting"));
  EXPECT_FALSE(Shown(button + "/Icon"));
  Watch();
  EXPECT_EQ(Coins(), coins + 100);
  EXPECT_FALSE(Shown(button + "/Waiting"));
  ASSERT_TRUE(Shown(button + "/Timer"));
  // Watch() runs three frames after closing, so about 9.95 seconds are left; the label still reads
  // 00:10 because the part of a second is not cut off.
  EXPECT_EQ(TextAt(button + "/Timer/Time"), "00:10");
  EXPECT_FALSE(Pressable(button));
  EXPECT_FALSE(Shown(button + "/Icon"));
  const auto end = game::ParseWallTime(engine::Preferences::GetString("endTime"));
  ASSERT_TRUE(end.has_value());
  // The end is ten seconds after the reward. The 100 milliseconds of slack cover the three frames,
  // about 50 milliseconds, that have passed since.
  EXPECT_GT(*end, Now() + milliseconds(9'900));
  EXPECT_LE(*end, Now() + milliseconds(10'000));

  ASSERT_EQ(Do("wait 4"), "");
  EXPECT_EQ(TextAt(button + "/Timer/Time"), "00:06");
  // Together with the 4 seconds before, this makes 10.3, just past the ten-second rest.
  ASSERT_EQ(Do("wait 6.3"), "");
  EXPECT_TRUE(Pressable(button));
  EXPECT_FALSE(Shown(button + "/Timer"));
  EXPECT_TRUE(Shown(button + "/Icon"));
  ASSERT_EQ(Do("click " + button), "");
  Watch();
  EXPECT_EQ(Coins(), coins + 200);
}

// Unlike the multiply offer, this button can be pressed again right after a skip. No "endTime" may
// be written, or the rest would come back when the popup next opens.
TEST_F(RewardedAdTest, ASkippedAdvertOnTheCoinsPopupPaysNothingAndStartsNoRest) {
  AdsOn();
  OpenLevel("fruit_veg");
  const std::string button = OpenCoinsPopup();
  const int coins = Coins();
  ASSERT_EQ(Do("click " + button), "");
  Skip();
  EXPECT_EQ(Coins(), coins);
  EXPECT_TRUE(Pressable(button));
  EXPECT_FALSE(Shown(button + "/Timer"));
  EXPECT_FALSE(Shown(button + "/Waiting"));
  EXPECT_FALSE(engine::Preferences::HasKey("endTime"));
}

// With a fill rate of 0 no load succeeds. Pressing the button must then neither leave it waiting
// nor lock it, and must pay nothing.
TEST_F(RewardedAdTest, AnAdvertThatIsNotThereAnswersAtOnce) {
  ExpectLogged("failed to load: no fill");
  AdsOn({}, R"({"fillRate": 0, "loadSeconds": 0.1})");
  OpenLevel("fruit_veg");
  const std::string button = OpenCoinsPopup();
  ASSERT_EQ(Do("wait 1"), "");  // every load has failed by now
  const int coins = Coins();
  ASSERT_EQ(Do("click " + button), "");
  EXPECT_FALSE(Shown(kClose));
  EXPECT_FALSE(Shown(button + "/Waiting"));
  EXPECT_TRUE(Shown(button + "/Icon"));
  EXPECT_TRUE(Pressable(button));
  EXPECT_EQ(Coins(), coins);
}

TEST_F(RewardedAdTest, TheRestOutlastsARestartAndReachesEveryAdvertButton) {
  AdsOn();
  OpenLevel("fruit_veg");
  std::string button = OpenCoinsPopup();
  ASSERT_EQ(Do("click " + button), "");
  Watch();
  ASSERT_EQ(Do("wait 1"), "");
  // RestartLater() adds the game time played so far to the clock, so the stored end comes nearer
  // across the restart instead of moving away.
  ASSERT_TRUE(RestartLater());
  ASSERT_TRUE(BootToEnd());
  OpenLevelAfterBoot("fruit_veg");
  // The popup is looked up again, as the restart built new objects.
  button = OpenCoinsPopup();
  const auto end = game::ParseWallTime(engine::Preferences::GetString("endTime"));
  ASSERT_TRUE(end.has_value());
  const double left = static_cast<double>((*end - Now()).count());
  ASSERT_GT(left, 1000) << "the rest was over before the game came back";
  ASSERT_TRUE(Shown(button + "/Timer"));
  const std::string label = TextAt(button + "/Timer/Time");
  // The label may have been drawn one frame before the clock is read here, and a frame lasts about
  // 17 milliseconds. Where the label is about to change, the two moments give different texts, so
  // both are accepted.
  EXPECT_TRUE(label == game::CountdownLabel(left) || label == game::CountdownLabel(left + 17))
      << label << " for " << left;
  EXPECT_FALSE(Pressable(button));
  CloseCoinsPopup();
  // The hints panel's button, made after the advert, rests as well.
  ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
  Frames(2);
  ASSERT_TRUE(Shown(kHintsAd + "/Timer"));
  EXPECT_FALSE(Pressable(kHintsAd));
  EXPECT_EQ(TextAt(kHintsAd + "/Text"), "100 coins");
}

// One value of the setting delayBetweenAds and what it leads to. The label covers minutes and
// seconds alone, even when the delay is longer.
struct DelayCase {
  const char* name;
  const char* delay;
  const char* label;    // on the timer right after the advert
  const char* warning;  // "" for none
  friend void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.delay; }
};

class RewardedAdDelayTest : public RewardedAdTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(RewardedAdDelayTest, TheTimerShowsMinutesAndSecondsOfTheDelay) {
  const DelayCase& c = GetParam();
  // An empty warning means that no log line is announced to the fixture.
  if (*c.warning) ExpectLogged(c.warning);
  AdsOn({{"delayBetweenAds", c.delay}});
  OpenLevel("fruit_veg");
  const std::string button = OpenCoinsPopup();
  ASSERT_EQ(Do("click " + button), "");
  Watch();
  EXPECT_EQ(TextAt(button + "/Timer/Time"), c.label);
  EXPECT_FALSE(Pressable(button));
}

// The timer drops larger units: 01:00:05 shows 00:05, and 1.00:00:10, a day and ten seconds, shows
// 00:10. Text that is no time span logs a warning and falls back to a rest of ten seconds.
INSTANTIATE_TEST_SUITE_P(
    Delays, RewardedAdDelayTest,
    ::testing::Values(DelayCase{"OverAnHour", "01:00:05", "00:05", ""},
                      DelayCase{"Minutes", "00:02:30", "02:30", ""},
                      DelayCase{"WithDays", "1.00:00:10", "00:10", ""},
                      DelayCase{"NotATimeSpan", "soon", "00:10", "delayBetweenAds 'soon' is not a time span"}),
    [](const auto& info) { return std::string(info.param.name); });

// When stored is set it is written as it stands and endFromNow is ignored.
struct StoredEndCase {
  const char* name;
  int64_t endFromNow;  // milliseconds from the clock as the popup opens
  bool resting;
  const char* stored = nullptr;  // text stored instead of that end
  friend void PrintTo(const StoredEndCase& c, std::ostream* out) { *out << c.name; }
};

class RewardedAdStoredEndTest : public RewardedAdTest, public ::testing::WithParamInterface<StoredEndCase> {};

// An end stored further ahead than one whole rest can only come from a clock that was set back.
TEST_P(RewardedAdStoredEndTest, OnlyAnEndWithinOneRestLocksTheButton) {
  const StoredEndCase& c = GetParam();
  AdsOn();
  OpenLevel("fruit_veg");
  const std::string end = c.stored ? c.stored : game::FormatWallTime(Now() + milliseconds(c.endFromNow));
  // Written before the popup opens, because the stored end is judged at that moment.
  // OpenCoinsPopup() then runs 30 frames, which would bring 10,100 milliseconds down to about
  // 9,600 and so inside one rest, yet that case expects an unlocked button.
  engine::Preferences::SetString("endTime", end);
  const std::string button = OpenCoinsPopup();
  EXPECT_EQ(Shown(button + "/Timer"), c.resting);
  EXPECT_EQ(Pressable(button), !c.resting);
}

// One rest is 10,000 milliseconds here: 9,000 ahead locks the button, while 10,100 or a whole day
// ahead does not. An end in the past or an unreadable one leaves it free as well.
INSTANTIATE_TEST_SUITE_P(Ends, RewardedAdStoredEndTest,
                         ::testing::Values(StoredEndCase{"WithinTheRest", 9'000, true},
                                           StoredEndCase{"Passed", -1'000, false},
                                           StoredEndCase{"ClockSetBackADay", 86'400'000, false},
                                           StoredEndCase{"JustBeyondOneRest", 10'100, false},
                                           StoredEndCase{"Broken", 0, false, "tomorrow"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedAdTest, AClockSetBackDuringARestEndsIt) {
  AdsOn({{"delayBetweenAds", "00:00:02"}});
  OpenLevel("fruit_veg");
  const std::string button = OpenCoinsPopup();
  ASSERT_EQ(Do("click " + button), "");
  Watch();
  ASSERT_FALSE(Pressable(button));
  // The stored end now lies about a day ahead, far more than the two-second rest, so the next look
  // at the clock must treat the rest as over rather than lock the button for a day.
  TurnClock(-std::chrono::hours(24));
  ASSERT_EQ(Do("wait 2.3"), "");  // the frame count runs out and the clock is read again
  EXPECT_TRUE(Pressable(button));
  EXPECT_FALSE(Shown(button + "/Timer"));
}

struct OffCase {
  const char* name;
  bool simplified;
  friend void PrintTo(const OffCase& c, std::ostream* out) { *out << c.name; }
};

class AdvertsOffTest : public RewardedAdTest, public ::testing::WithParamInterface<OffCase> {};

// The multiply setting is on but adverts are not, so the setting alone must not bring up an offer.
TEST_P(AdvertsOffTest, NoAdvertOfferShows) {
  ChangeSettings({{"multipleCoinsAdReward", true}, {"simplifiedWinPopup", GetParam().simplified}});
  OpenLevel("fruit_veg");
  EXPECT_FALSE(Controller().ads);
  ASSERT_EQ(Do("click Canvas/Game/TopMenu/Coins"), "");
  Frames(30);
  auto* popup = engine::World::Current().FindObjectOfType<game::MonetizationPopup>();
  ASSERT_NE(popup, nullptr);
  // activeSelf() asks about the button itself, so a hidden parent cannot make the check pass. The
  // same goes for the hints and win screen checks below.
  EXPECT_FALSE(popup->watchAd->gameObject().activeSelf());
  ASSERT_EQ(Do("key escape"), "");
  Frames(30);
  ASSERT_EQ(Do("click Canvas/Game/Actions/Hints"), "");
  Frames(2);
  EXPECT_FALSE(FindAny(kHintsAd)->activeSelf());
  ASSERT_EQ(Do("key escape"), "");
  Type(LevelStateController::rightAnswerNoSpaces);
  const std::string screen = GetParam().simplified ? kSimple : kWin;
  ASSERT_EQ(Do("until " + screen + "/Continue 5"), "");
  Frames(90);
  EXPECT_FALSE(FindAny(GetParam().simplified ? kSimple + "/Actions/DoubleCoins" : kWin + "/Multiply")->activeSelf());
  EXPECT_FALSE(engine::Preferences::HasKey("endTime"));
}

INSTANTIATE_TEST_SUITE_P(Screens, AdvertsOffTest,
                         ::testing::Values(OffCase{"Full", false}, OffCase{"Simple", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
