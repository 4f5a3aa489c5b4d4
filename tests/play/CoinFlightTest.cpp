/*
 * Plays levels in the running app and compares what the coin counter and the objects beside it
 * show with the balance the controller holds. A shared fixture opens the first level that fits a
 * condition and reads the counter and the flights from the scene tree; one parameterized test then
 * earns a reward on two kinds of win card, the other spends coins in six ways. Both tests change
 * settings, boot, open the level and note the balance, in that order, before they act, because
 * their expectations are relative to that balance. The frame loops have upper bounds, so an
 * animation that never comes ends in a failed expectation, not a hang.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/level/CoinFlights.h"
#include "game/modes/ChoseAnAnswerManager.h"
#include "game/modes/PlanksManager.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

using engine::Vec2;
using game::Hint;
using game::LevelStateController;

// Spelled as its three UTF-8 bytes, so the comparison does not depend on the source file's
// encoding; an ASCII hyphen would not match.
constexpr const char* kMinus = "\xE2\x88\x92";  // the minus sign, U+2212

// Coins move where the player sees them: earned ones fly into the coin counter, spent ones out of it.
class CoinFlightTest : public LevelPlayFixture {
 protected:
  engine::Object* Counter() const { return engine::World::Current().FindWithTag("coinText"); }
  // Reads the drawn text, not the balance, since the two may differ while coins are in the air.
  // The text has to begin with a number, or std::stoi throws.
  int CounterShows() const {
    return std::stoi(Counter()->GetComponentInChildren<engine::ui::Text>(true)->text());
  }
  // The flights now under way: objects of that name beside the counter.
  std::vector<engine::Object*> Flying(const std::string& name) const {
    std::vector<engine::Object*> found;
    for (const auto& child : Counter()->parent()->children()) {
      // A flight marked for destruction can still be among the children, so it is skipped and
      // counts as gone. The pointers are borrowed from the tree: fetch them again after running
      // frames.
      if (child->name() == name && !child->IsDestroyPending()) found.push_back(child.get());
    }
    return found;
  }

  void StartAndBoot() {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
  }

  // Opens the first level of the pack for which `wanted` holds and waits for its picture.
  void OpenFirst(const std::function<bool(const game::Level&)>& wanted) {
    const auto [folder, index] = FirstLevelWhere(wanted);
    ASSERT_FALSE(folder.empty()) << "the pack has no such level";
    // Only the folder is passed on when opening, so the level's index has to reach the game
    // through the stored progress first.
    StoreLevel(folder, index);
    OpenAndWaitForPicture(folder);
    Frames(1);
  }

  // Runs frames until the balance has dropped from `coins`.
  void UntilPaidFrom(int coins) {
    // Stops on the first frame with a changed balance, so the caller sees the flight near its
    // start. If the payment has already happened, no frame is run.
    for (int frame = 0; frame < 900 && Controller().Coins == coins; ++frame) Frames(1);
    ASSERT_LT(Controller().Coins, coins) << "nothing was paid";
  }
};

// The card path has to belong to the popup that the simplified flag selects; the name becomes the
// test's suffix.
struct EarnCase {
  const char* name;
  bool simplified;
  const char* card;  // the win card's coins label
};

class EarnedCoinsTest : public CoinFlightTest, public ::testing::WithParamInterface<EarnCase> {};

// Once the win card has counted its reward, a few coins set off from it one after another and land in
// the counter, which counts up from the balance before the level to the balance after it.
TEST_P(EarnedCoinsTest, EarnedCoinsFlyFromTheWinCardIntoTheCounter) {
  ChangeSettings({{"simplifiedWinPopup", GetParam().simplified}});
  StartAndBoot();
  OpenFirst([](const game::Level& level) {
    return level.AnswerType() == game::AnswerType::Letters && level.gameType == game::GameMode::Default;
  });
  WaitUntilPlayable();
  const int before = Controller().Coins;
  const int reward = LevelStateController::completeLvlCoins;
  ASSERT_GT(reward, 0);
  ClickWord(LevelStateController::rightAnswerNoSpaces);
  ASSERT_EQ(Do(std::string("until ") + GetParam().card + " 5"), "");
  EXPECT_EQ(CounterShows(), before) << "the counter ran ahead of the coins";

  const Vec2 card = Find(GetParam().card)->rect().WorldBounds().center();
  const Vec2 counter = Counter()->rect().WorldBounds().center();
  // Holds each new value the counter shows, starting with the one before any coin lands.
  std::vector<int> shown{CounterShows()};
  size_t most = 0;
  bool leftTheCard = false, sawOnTheWay = false;
  for (int frame = 0; frame < 600; ++frame) {
    Frames(1);
    const auto coins = Flying("FlyingCoin");
    most = std::max(most, coins.size());
    for (const auto* coin : coins) {
      const Vec2 at = coin->rect().WorldBounds().center();
      leftTheCard = leftTheCard || (at - card).Length() > 5;
      // Between the card and the counter, off the straight line: on a curve.
      const Vec2 along = counter - card, off = at - card;
      // The cross product divided by the length of the line is the distance from that line. With
      // along (300, 400) and off (100, 200) it is |60000 - 40000| / 500 = 40, which counts as off
      // the line; off (150, 200) gives 0.
      const float cross = along.x * off.y - along.y * off.x;
      sawOnTheWay = sawOnTheWay || (std::abs(cross) / along.Length() > 20 && (at - counter).Length() > 20);
    }
    if (CounterShows() != shown.back()) shown.push_back(CounterShows());
    // Waits for the last coin as well as the final number, since either may come first.
    if (shown.back() == before + reward && coins.empty()) break;
  }
  EXPECT_GE(most, 3u) << "a few coins fly, not one";
  EXPECT_TRUE(leftTheCard);
  EXPECT_TRUE(sawOnTheWay) << "the coins went straight, not along a curve";
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "the counter went down while coins landed";
  // Start, at least one value between and the end: 100, 104, 110 passes, while 100, 110 is a jump.
  EXPECT_GE(shown.size(), 3u) << "the counter jumped instead of counting up as the coins landed";
  EXPECT_EQ(shown.back(), before + reward);
  EXPECT_EQ(Controller().Coins, before + reward);
  EXPECT_EQ(game::coin_flights::InFlight(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EarnedCoinsTest,
    ::testing::Values(EarnCase{"Full", false, "Canvas/Popups/WinPopup/Reward/Cost"},
                      EarnCase{"Simple", true, "Canvas/Popups/SimpleWinPopup/Panel/Reward/Cost"}),
    [](const ::testing::TestParamInfo<EarnCase>& info) { return std::string(info.param.name); });

// Declared early because SpendCase names the fixture in its pay function, while the fixture takes
// SpendCase as its parameter.
class SpentCoinsTest;

struct SpendCase {
  const char* name;
  Hint hint;
  std::vector<std::pair<const char*, nlohmann::ordered_json>> settings;
  std::function<bool(const game::Level&)> level;
  // Pays the hint the way a player does.
  std::function<void(SpentCoinsTest&)> pay;
};

bool LetterLevelOf(const game::Level& level, game::GameMode mode) {
  return level.AnswerType() == game::AnswerType::Letters && level.gameType == mode;
}

// The pay functions are lambdas outside the class, so the inherited helpers they call are made
// public here.
class SpentCoinsTest : public CoinFlightTest, public ::testing::WithParamInterface<SpendCase> {
 public:
  using CoinFlightTest::Do;
  using CoinFlightTest::Screen;
  using CoinFlightTest::WaitUntilPlayable;

  void WaitForAnswers() {
    for (int frame = 0; frame < 600 && !(game::ChoseAnAnswerManager::optionsShowed && !LevelStateController::isPaused); ++frame) {
      Frames(1);
    }
    ASSERT_TRUE(game::ChoseAnAnswerManager::optionsShowed);
  }
  // Draws up to 15 horizontal strokes, at heights from 0.02 to 0.72 of the picture, until the
  // balance changes. Each move gets its own frame, and the pointer is released even when the
  // payment comes in mid-stroke.
  void Scratch() {
    const engine::Rect picture = Find(kPicture)->rect().WorldBounds();
    for (float v = 0.02f; v < 0.75f && Controller().Coins == coinsBefore; v += 0.05f) {
      const Vec2 from{picture.x + 0.01f * picture.width, picture.y + v * picture.height};
      const Vec2 to{picture.x + 0.99f * picture.width, from.y};
      app_->RunFrame([&] { engine::Input::PointerDown(engine::ui::Screen::ToScreen(from)); });
      for (int i = 1; i <= 16 && Controller().Coins == coinsBefore; ++i) {
        app_->RunFrame([&] { engine::Input::PointerMove(engine::ui::Screen::ToScreen(Vec2::Lerp(from, to, i / 16.0f))); });
      }
      app_->RunFrame([&] { engine::Input::PointerUp(engine::ui::Screen::ToScreen(to)); });
    }
  }
  // The first press has to leave an aim object, which is put straight onto the first plank so that
  // the second press does not depend on timing.
  void Shoot() {
    auto* planks = Find(kPicture)->GetComponent<game::PlanksManager>();
    ASSERT_EQ(Do(std::string("click ") + kAction), "");
    ASSERT_TRUE(planks->aimGo);
    planks->aimGo->rect().SetPosition(planks->planks[0]->rect().WorldBounds().center());
    ASSERT_EQ(Do(std::string("click ") + kAction), "");
  }
  // Has to be set before pay runs: Scratch stops as soon as the balance differs from it.
  int coinsBefore = 0;
};

// Every way of paying shows the price leaving the counter: a tag "−price" with the real minus sign and
// a coin, which fly off and are gone within a second.
TEST_P(SpentCoinsTest, SpentCoinsFlyOutOfTheCounterWithTheirPrice) {
  const SpendCase& c = GetParam();
  // Copied because the parameter is const and one more setting is added.
  auto settings = c.settings;
  settings.emplace_back("enableEducation", false);
  ChangeSettings(settings);
  StartAndBoot();
  OpenFirst(c.level);
  coinsBefore = Controller().Coins;
  c.pay(*this);
  UntilPaidFrom(coinsBefore);
  const int price = LevelStateController::GetHintPrice(c.hint);
  EXPECT_EQ(Controller().Coins, coinsBefore - price);
  const auto tags = Flying("PriceTag");
  ASSERT_EQ(tags.size(), 1u) << "no price flies out";
  EXPECT_EQ(tags.front()->GetComponentInChildren<engine::ui::Text>()->text(), kMinus + std::to_string(price));
  EXPECT_EQ(Flying("FlyingCoin").size(), 1u);
  // Spending lowers the counter at once, unlike earning, where it waits for the coins to land.
  EXPECT_EQ(CounterShows(), coinsBefore - price);
  // Kept as a value, because the tag itself is gone by the end of the flight.
  const Vec2 start = tags.front()->rect().WorldBounds().center();
  Frames(20);
  ASSERT_EQ(Flying("PriceTag").size(), 1u);
  EXPECT_LT(Flying("PriceTag").front()->rect().WorldBounds().center().y, start.y) << "the price did not fly off";
  Frames(60);
  EXPECT_TRUE(Flying("PriceTag").empty());
  EXPECT_TRUE(Flying("FlyingCoin").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SpentCoinsTest,
    ::testing::Values(
        SpendCase{"LetterHint", Hint::one_letter, {},
                  [](const game::Level& l) { return LetterLevelOf(l, game::GameMode::Default); },
                  [](SpentCoinsTest& t) {
                    t.WaitUntilPlayable();
                    t.Screen()->UseHint(Hint::one_letter);
                  }},
        SpendCase{"Pixel", Hint::pixelate, {},
                  [](const game::Level& l) { return LetterLevelOf(l, game::GameMode::Pixel); },
                  [](SpentCoinsTest& t) { ASSERT_EQ(t.Do(std::string("click ") + kAction), ""); }},
        SpendCase{"Erasure", Hint::erasure, {},
                  [](const game::Level& l) { return LetterLevelOf(l, game::GameMode::Erasure); },
                  [](SpentCoinsTest& t) {
                    t.WaitUntilPlayable();
                    t.Scratch();
                  }},
        SpendCase{"Planks", Hint::plank, {},
                  [](const game::Level& l) { return LetterLevelOf(l, game::GameMode::Planks); },
                  [](SpentCoinsTest& t) { t.Shoot(); }},
        SpendCase{"VariantHint", Hint::one_option, {},
                  [](const game::Level& l) { return l.AnswerType() == game::AnswerType::Variants; },
                  [](SpentCoinsTest& t) {
                    t.WaitForAnswers();
                    t.Screen()->UseHint(Hint::one_option);
                  }},
        SpendCase{"Bet", Hint::bet, {{"useBets", true}},
                  [](const game::Level& l) { return l.AnswerType() == game::AnswerType::Variants; },
                  [](SpentCoinsTest& t) {
                    ASSERT_EQ(t.Do("until Canvas/Game/BetBox/Confirm 10"), "");
                    // The bet chosen here has to cost what GetHintPrice returns for Hint::bet, as
                    // the test compares the two.
                    ASSERT_EQ(t.Do("click Canvas/Game/BetBox/Bets/Bet1"), "");
                    ASSERT_EQ(t.Do("click Canvas/Game/BetBox/Confirm"), "");
                  }}),
    [](const ::testing::TestParamInfo<SpendCase>& info) { return std::string(info.param.name); });

}  // namespace
