#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "game/modes/ChoseAnAnswerManager.h"
#include "tests/play/LevelPlayFixture.h"
#include "tests/play/ScenePaths.h"

namespace {

using engine::Vec2;
using game::LevelFrontendController;
using game::LevelStateController;

// A player feels an answer: a right one bounces its tiles in turn before the win screen, a wrong
// full one shakes the slots with the wrong sound.
class AnswerFeedbackTest : public LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    width_ = 540;
    height_ = 960;
  }

  // A letter level of the shipped pack with one row of slots, or two, and at least two different
  // letters (so that a shuffled answer is a wrong one).
  std::pair<std::string, int> LetterLevel(bool twoRows) const {
    return FirstLevelWhere([twoRows](const game::Level& level) {
      const std::string answer = engine::unicode::ToLower(level.rightAnswer);
      const std::u32string letters = engine::unicode::Decode(answer);
      const bool mixed = std::any_of(letters.begin(), letters.end(), [&](char32_t c) { return c != U' ' && c != letters.front(); });
      return level.AnswerType() == game::AnswerType::Letters && level.gameType == game::GameMode::Default && mixed &&
             letters.size() >= 3 && LevelStateController::GetSecondLine(answer).empty() != twoRows;
    });
  }

  void OpenLetterLevel(bool twoRows) {
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    const auto [folder, index] = LetterLevel(twoRows);
    ASSERT_FALSE(folder.empty()) << "the pack has no such letter level";
    OpenLevelAt(folder, index);
  }

  // The frame just drawn and the colour at a screen pixel (origin top-left) of it.
  void ReadFrame() { frame_ = app_->renderer().ReadPixels(); }
  engine::gfx::Color32 PixelAt(Vec2 screenPoint) const {
    const int x = std::clamp(static_cast<int>(screenPoint.x), 0, frame_->Width() - 1);
    const int y = std::clamp(static_cast<int>(screenPoint.y), 0, frame_->Height() - 1);
    return frame_->GetPixel(x, frame_->Height() - 1 - y);
  }
  static bool Differs(engine::gfx::Color32 a, engine::gfx::Color32 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 60;
  }
  // A lit tile is green; nothing else near the slots is.
  static bool Green(engine::gfx::Color32 c) { return c.g > c.r + 20 && c.g > c.b + 20; }
  // The share of green pixels in a screen rectangle of the frame.
  double GreenShare(const engine::Rect& r) const {
    int green = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x, ++all) green += Green(PixelAt({float(x), float(y)}));
    }
    return all ? static_cast<double>(green) / all : 0;
  }
  static engine::Rect OnScreen(const game::LetterField* tile) {
    return engine::ui::Screen::ToScreenRect(tile->gameObject().rect().WorldBounds());
  }

  // Clicks every letter of the answer but the last, lets the board settle and returns the last one.
  std::string AllButTheLastLetter(const std::u32string& answer) {
    ClickWord(engine::unicode::Encode(answer.substr(0, answer.size() - 1)));
    Frames(40);
    return engine::unicode::Encode(answer.substr(answer.size() - 1));
  }

  std::shared_ptr<engine::gfx::Texture> frame_;
};

// The tiles light up (turn green) and swell past their resting edges one after
// another, and only then does the win screen come, at least the bounce's time after the last letter.
// Presses on the tiles and the clear button during the bounce change nothing, and the level is paid once.
TEST_F(AnswerFeedbackTest, ARightAnswerBouncesItsTilesInTurnBeforeTheWinScreen) {
  OpenLetterLevel(false);
  const std::u32string answer = engine::unicode::Decode(LevelStateController::rightAnswerNoSpaces);
  const int coins = Controller().Coins;
  const int reward = LevelStateController::completeLvlCoins;
  const std::string folder = Controller().CurrentCategory.folderName;
  const int level = LevelStateController::currentLevel.index;
  const std::string last = AllButTheLastLetter(answer);

  const auto& tiles = Screen()->LetterFields();
  ASSERT_EQ(tiles.size(), answer.size());
  // Where each tile rests, and the strip just above it that only a swollen tile reaches.
  std::vector<engine::Rect> resting, aboveTop;
  ReadFrame();
  for (const auto* tile : tiles) {
    const engine::Rect r = OnScreen(tile);
    resting.push_back(r);
    aboveTop.push_back({r.x + r.width / 3, r.y - 4, r.width / 3, 3});
    ASSERT_LT(GreenShare(r), 0.05) << "lit before the answer was complete";
  }

  ClickWord(last);
  const float answered = engine::Time::time;
  std::vector<std::string> events;
  std::vector<float> litAt(tiles.size(), -1), swellAt(tiles.size(), -1);
  float winAt = -1;
  for (int frame = 0; frame < 300 && winAt < 0; ++frame) {
    if (frame == 3) {
      // Mid-bounce: a press on a tile and on the clear button.
      const std::string before = SlotsText();
      ASSERT_EQ(Do("click " + tiles.front()->gameObject().Path()), "");
      ASSERT_EQ(Do("click " + Screen()->letterClearButton->gameObject().Path()), "");
      EXPECT_EQ(SlotsText(), before) << "the solved answer changed during its bounce";
    }
    Frames(1);
    if (FindAny("Canvas/Popups/WinPopup")->activeSelf()) {
      winAt = engine::Time::time;
      events.push_back("win");
      break;
    }
    ReadFrame();
    for (size_t i = 0; i < tiles.size(); ++i) {
      if (litAt[i] < 0 && GreenShare(resting[i]) > 0.3) {
        litAt[i] = engine::Time::time;
        events.push_back("lit " + std::to_string(i));
      }
      if (swellAt[i] < 0 && GreenShare(aboveTop[i]) > 0.2) swellAt[i] = engine::Time::time;
    }
  }
  ASSERT_GT(winAt, 0) << "the win screen never came";
  for (size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE("tile " + std::to_string(i));
    EXPECT_GT(litAt[i], 0) << "never lit up";
    EXPECT_GT(swellAt[i], 0) << "never swelled past its edge";
    if (i > 0) EXPECT_GE(litAt[i], litAt[i - 1]) << "lit before the tile on its left";
  }
  EXPECT_GT(litAt.back(), litAt.front()) << "the tiles lit up all at once, not in turn";
  EXPECT_EQ(events.back(), "win");
  EXPECT_GE(winAt - answered, LevelFrontendController::kAnswerBounceSeconds - 1e-3f) << "the win screen cut the bounce short";
  WaitForWinScreen();
  EXPECT_EQ(Controller().Coins, coins + reward) << "paid once";
  EXPECT_EQ(SavedRecord(folder)["currentLevel"], level + 1);
}

// On a variant level the chosen right answer does the same: the button lights up and swells past its
// resting edge, settles, and the win screen comes after that.
TEST_F(AnswerFeedbackTest, TheChosenRightAnswerBouncesBeforeTheWinScreen) {
  ASSERT_TRUE(Start());
  ASSERT_TRUE(BootToEnd());
  const auto [folder, index] =
      FirstLevelWhere([](const game::Level& level) { return level.AnswerType() == game::AnswerType::Variants; });
  ASSERT_FALSE(folder.empty()) << "the pack has no variant level";
  StoreLevel(folder, index);
  OpenAndWaitForPicture(folder);
  for (int frame = 0; frame < 600 && !(game::ChoseAnAnswerManager::optionsShowed && !LevelStateController::isPaused);
       ++frame) {
    Frames(1);
  }
  Frames(30);
  engine::Object& chosen = Find(kPicture)->GetComponent<game::ChoseAnAnswerManager>()->rightAnswerButton->gameObject();
  const engine::Rect r = engine::ui::Screen::ToScreenRect(chosen.rect().WorldBounds());
  const Vec2 aboveTop{r.x + r.width / 2, r.y - 3}, inside{r.x + r.width / 4, r.y + r.height / 2};
  ReadFrame();
  const auto aboveBefore = PixelAt(aboveTop), insideBefore = PixelAt(inside);

  ASSERT_EQ(Do("click " + chosen.Path()), "");
  float swelled = -1, settled = -1, lit = -1, winAt = -1;
  for (int frame = 0; frame < 600 && winAt < 0; ++frame) {
    Frames(1);
    if (FindAny("Canvas/Popups/WinPopup")->activeSelf()) {
      winAt = engine::Time::time;
      break;
    }
    ReadFrame();
    const bool swollen = Differs(PixelAt(aboveTop), aboveBefore);
    if (swollen && swelled < 0) swelled = engine::Time::time;
    if (!swollen && swelled > 0 && settled < 0) settled = engine::Time::time;
    if (lit < 0 && Differs(PixelAt(inside), insideBefore)) lit = engine::Time::time;
  }
  ASSERT_GT(winAt, 0) << "the win screen never came";
  EXPECT_GT(lit, 0) << "the chosen answer never lit up";
  EXPECT_GT(swelled, 0) << "the chosen answer never swelled";
  EXPECT_GT(settled, swelled) << "the chosen answer never settled";
  EXPECT_LT(settled, winAt);
}

struct ShakeCase {
  const char* name;
  bool twoRows;
};

class WrongAnswerShakeTest : public AnswerFeedbackTest, public ::testing::WithParamInterface<ShakeCase> {};

// The row of slots swings left and right of where it stands and comes back there; it never moves up
// or down; the wrong sound plays once.
TEST_P(WrongAnswerShakeTest, AWrongFullAnswerShakesTheSlotsWithTheWrongSound) {
  OpenLetterLevel(GetParam().twoRows);
  game::SoundsController::instance()->soundsBag.erase("wrong");
  ExpectLogged("no sound wrong");
  std::u32string wrong = engine::unicode::Decode(LevelStateController::rightAnswerNoSpaces);
  std::rotate(wrong.begin(), wrong.begin() + 1, wrong.end());
  ASSERT_NE(engine::unicode::Encode(wrong), LevelStateController::rightAnswerNoSpaces);
  const std::string last = AllButTheLastLetter(wrong);

  const auto& tiles = Screen()->LetterFields();
  engine::Object* row = tiles.front()->gameObject().parent();
  const Vec2 rest = row->rect().anchoredPosition();
  const engine::Rect first = OnScreen(tiles.front()), lastTile = OnScreen(tiles.back());
  const Vec2 leftOfFirst{first.x - 3, first.y + first.height / 2};
  const Vec2 rightOfLast{lastTile.x + lastTile.width + 3, lastTile.y + lastTile.height / 2};
  ReadFrame();
  const auto leftBefore = PixelAt(leftOfFirst), rightBefore = PixelAt(rightOfLast);

  ClickWord(last);
  bool left = false, right = false;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    ReadFrame();
    left = left || Differs(PixelAt(leftOfFirst), leftBefore);
    right = right || Differs(PixelAt(rightOfLast), rightBefore);
    ASSERT_EQ(row->rect().anchoredPosition().y, rest.y) << "the shake moved the slots up or down";
  }
  EXPECT_TRUE(left) << "the slots never swung left";
  EXPECT_TRUE(right) << "the slots never swung right";
  EXPECT_EQ(row->rect().anchoredPosition(), rest) << "the slots did not come back";
  EXPECT_EQ(std::count(Logged().begin(), Logged().end(), "no sound wrong"), 1);
  EXPECT_FALSE(LevelFrontendController::levelCompleted);
}

INSTANTIATE_TEST_SUITE_P(Rows, WrongAnswerShakeTest,
                         ::testing::Values(ShakeCase{"OneRow", false}, ShakeCase{"TwoRows", true}),
                         [](const ::testing::TestParamInfo<ShakeCase>& info) { return std::string(info.param.name); });

}  // namespace
