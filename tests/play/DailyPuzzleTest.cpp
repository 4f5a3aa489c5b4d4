#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/gfx/ImageCodec.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyScope.h"
#include "game/content/DailyPuzzleChoice.h"
#include "game/menus/DailyPuzzleButton.h"
#include "game/save/DailyStreak.h"
#include "game/services/DailyPuzzleTexts.h"
#include "game/services/ThemeColor.h"
#include "tests/play/LevelPlayFixture.h"

namespace {

using game::CalendarDate;
using game::LevelStateController;

constexpr const char* kDaily = "Canvas/Menu/Buttons/Column/Daily";

// Noon of a local calendar day, as the wall clock gives it.
engine::platform::WallTime LocalNoon(const CalendarDate& day) {
  std::tm parts{};
  parts.tm_year = day.year - 1900;
  parts.tm_mon = day.month - 1;
  parts.tm_mday = day.day;
  parts.tm_hour = 12;
  parts.tm_isdst = -1;
  return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::from_time_t(std::mktime(&parts)));
}

CalendarDate NextDay(CalendarDate day) {
  const auto noon = LocalNoon(day) + std::chrono::hours(24);
  const std::time_t time = std::chrono::system_clock::to_time_t(noon);
  std::tm parts{};
  localtime_r(&time, &parts);
  return CalendarDate{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
}

// Plays the daily puzzle from the main menu on a wall clock the test sets.
class DailyPuzzleFixture : public LevelPlayFixture {
 protected:
  void SetUp() override {
    LevelPlayFixture::SetUp();
    engine::platform::SetWallClockSource([this] { return LocalNoon(today_); });
  }
  void TearDown() override {
    engine::platform::SetWallClockSource({});
    LevelPlayFixture::TearDown();
  }

  void BootToMenu(const std::string& language = "english") {
    WritePreferences("{\"lang_chosen\": 1, \"language\": \"" + language + "\"}");
    ASSERT_TRUE(Start());
    ASSERT_TRUE(BootToEnd());
    ASSERT_EQ(Do(std::string("until ") + kDaily + " 5"), "");
    Frames(5);
  }

  // The level the game offers on `day` to a player with `solvedAsDaily` behind them.
  std::optional<game::Level> DailyLevel(const CalendarDate& day, const std::vector<std::string>& solvedAsDaily) const {
    const auto pick = game::DailyPuzzleChoice::Choose(*Controller().Categories, solvedAsDaily, day);
    if (!pick) return std::nullopt;
    for (const game::Level& level : Controller().GetCategoryByName(pick->folderName).Levels) {
      if (level.index == pick->index) return level;
    }
    return std::nullopt;
  }

  // A day from which the dailies of two days running are letter levels, which the board spells.
  CalendarDate TwoLetterDays() const {
    CalendarDate day{2027, 1, 3};
    for (int tries = 0; tries < 400; ++tries, day = NextDay(day)) {
      const auto first = DailyLevel(day, {});
      if (!first || first->AnswerType() != game::AnswerType::Letters) continue;
      const auto pick = game::DailyPuzzleChoice::Choose(*Controller().Categories, {}, day);
      const auto second = DailyLevel(NextDay(day), {game::daily_streak::LevelKey(pick->folderName, pick->index)});
      if (second && second->AnswerType() == game::AnswerType::Letters) return day;
    }
    ADD_FAILURE() << "no two letter dailies running in 400 days";
    return day;
  }

  // Presses the menu's daily button and spells the answer; leaves the win screen up with its
  // coins counted.
  void SolveTheDaily(bool byKeyboard = false, const std::string& winContinue = "Canvas/Popups/WinPopup/Continue") {
    if (byKeyboard) {
      // The ring reaches the daily button right after Play, as the column reads.
      std::vector<std::string> focused;
      for (int tab = 0; tab < 8 && (focused.empty() || focused.back() != "Daily"); ++tab) {
        ASSERT_EQ(Do("key tab"), "");
        Frames(1);
        auto* button = engine::ui::KeyNavigation::Focused();
        focused.push_back(button ? button->gameObject().name() : "");
      }
      ASSERT_EQ(focused, (std::vector<std::string>{"Play", "Daily"}));
      ASSERT_EQ(Do("key return"), "");
    } else {
      ASSERT_EQ(Do(std::string("click ") + kDaily), "");
    }
    WaitUntilPlayable();
    ASSERT_TRUE(Controller().IsDailyPuzzle());
    ClickWord(LevelStateController::rightAnswerNoSpaces);
    ASSERT_EQ(Do("until " + winContinue + " 5"), "");
    Frames(90);
  }

  // The button's icon is its tick: today's daily is solved.
  bool Ticked() const {
    const auto* button = Find(kDaily)->GetComponent<game::DailyPuzzleButton>();
    const auto* icon = Find(std::string(kDaily) + "/Icon")->GetComponent<engine::ui::Image>();
    return button->solvedSprite && icon->sprite() == button->solvedSprite;
  }
  bool StreakShown() const { return Find(std::string(kDaily) + "/Streak") != nullptr; }
  std::string StreakText() const { return TextAt(std::string(kDaily) + "/Streak"); }

  std::shared_ptr<engine::gfx::Texture> Shot() {
    const auto file = root_ / "shot.png";
    EXPECT_EQ(Do("screenshot " + file.string()), "");
    return engine::gfx::image::DecodeFile(file);
  }
  engine::Rect BoxOf(const std::string& path) const {
    return engine::ui::Screen::ToScreenRect(Find(path)->rect().WorldBounds());
  }
  // Calls `each` with every pixel of `box` in `frame`, the frame's rows counted from the bottom.
  template <class Each>
  static void ForPixels(const engine::gfx::Texture& frame, const engine::Rect& box, Each each) {
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.height); ++y) {
      for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.width); ++x) {
        each(frame.GetPixel(x, frame.Height() - 1 - y), x, y);
      }
    }
  }
  // The share of the pixels in `path`'s box that its object changes: what it draws there.
  double DrawnShare(const std::string& path) {
    engine::Object* object = Find(path);
    const engine::Rect box = BoxOf(path);
    const auto with = Shot();
    object->SetActive(false);
    const auto without = Shot();
    object->SetActive(true);
    if (!with || !without) return 0;
    int inside = 0, changed = 0;
    ForPixels(*with, box, [&](engine::gfx::Color32 pixel, int x, int y) {
      const engine::gfx::Color32 behind = without->GetPixel(x, without->Height() - 1 - y);
      ++inside;
      changed += std::abs(pixel.r - behind.r) + std::abs(pixel.g - behind.g) + std::abs(pixel.b - behind.b) > 24;
    });
    return inside ? static_cast<double>(changed) / inside : 0;
  }
  // Lowest contrast between `path`'s text colour and what is drawn behind its box.
  double LowestContrastBehind(const std::string& path) {
    engine::Object* object = Find(path);
    const engine::Rect box = BoxOf(path);
    const engine::gfx::Color color = object->GetComponent<engine::ui::Text>()->color();
    object->SetActive(false);
    const auto behind = Shot();
    object->SetActive(true);
    if (!behind) return 0;
    double lowest = 21;
    ForPixels(*behind, box, [&](engine::gfx::Color32 pixel, int, int) {
      const engine::gfx::Color back{pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f};
      lowest = std::min(lowest, static_cast<double>(game::ContrastRatio(color, back)));
    });
    return lowest;
  }

  CalendarDate today_{2027, 1, 3};
};

TEST_F(DailyPuzzleFixture, TheMenuLeadsToTheDayLevelWhichPaysItsRewardOnceAndKeepsAStreak) {
  // A reward no level pays, so the win screen shows which reward it paid.
  ChangeSettings({{"dailyPuzzleReward", 137}, {"enableEducation", false}});
  BootToMenu();
  today_ = TwoLetterDays();
  // The menu shows the button anew on the day the test plays.
  engine::World::Current().LoadScene(0);
  ASSERT_EQ(Do(std::string("until ") + kDaily + " 5"), "");
  Frames(5);
  EXPECT_EQ(TextAt(std::string(kDaily) + "/Text"), "Daily puzzle");
  EXPECT_FALSE(StreakShown()) << "no streak before the first daily";
  EXPECT_FALSE(Ticked());

  const game::Level expected = *DailyLevel(today_, {});
  const auto pick = *game::DailyPuzzleChoice::Choose(*Controller().Categories, {}, today_);
  const game::Category categoryBefore = Controller().GetCategoryByName(pick.folderName);
  const int reward = Controller().DailyPuzzleReward();
  ASSERT_NE(reward, expected.reward) << "the daily's reward must be told apart from the level's own";
  const int coinsBefore = Controller().GetCoinsCount();

  SolveTheDaily(true);
  EXPECT_EQ(LevelStateController::currentLevel.rightAnswer, expected.rightAnswer);
  EXPECT_EQ(LevelStateController::currentLevel.gameType, expected.gameType) << "played in the level's own mode";
  EXPECT_EQ(TextAt("Canvas/Popups/WinPopup/Reward/Cost"), "+" + std::to_string(reward));
  EXPECT_EQ(TextAt("Canvas/Popups/WinPopup/Daily"), "Daily puzzle · Day 1 in a row");
  EXPECT_EQ(Controller().GetCoinsCount(), coinsBefore + reward);

  ASSERT_EQ(Do("click Canvas/Popups/WinPopup/Continue"), "");
  ASSERT_EQ(Do(std::string("until ") + kDaily + " 5"), "");
  Frames(5);
  EXPECT_FALSE(Controller().IsDailyPuzzle());
  EXPECT_EQ(StreakText(), "Day 1 in a row");
  EXPECT_TRUE(Ticked()) << "today's daily is solved";
  // The button stands in the column in its own colour, clear of its neighbours, its streak drawn on it.
  for (const char* other : {"Play", "About", "Exit"}) {
    EXPECT_FALSE(Find(kDaily)->rect().WorldBounds().Overlaps(
        Find(std::string("Canvas/Menu/Buttons/Column/") + other)->rect().WorldBounds()))
        << other;
  }
  Frames(30);  // the menu has faded in
  EXPECT_GT(DrawnShare(kDaily), 0.9);
  const double streakInk = DrawnShare(std::string(kDaily) + "/Streak");
  EXPECT_GT(streakInk, 0.05) << "the streak is drawn on the button";
  EXPECT_GE(LowestContrastBehind(std::string(kDaily) + "/Streak"), 4.5);
  const game::Category categoryAfter = Controller().GetCategoryByName(pick.folderName);
  EXPECT_EQ(categoryAfter.savedData.currentLevel, categoryBefore.savedData.currentLevel)
      << "the player's place in the category stays";
  EXPECT_TRUE(SavedRecord(pick.folderName).is_null()) << "no category record is written for the daily";

  // A second press the same day plays nothing and pays nothing.
  ASSERT_EQ(Do(std::string("click ") + kDaily), "");
  Frames(5);
  EXPECT_EQ(ActiveScene(), 0);
  EXPECT_EQ(TextAt("Canvas/FadingLine/Text"), "Solved today. Come back tomorrow!");
  EXPECT_EQ(Controller().GetCoinsCount(), coinsBefore + reward);

  // The streak survives a restart.
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  ASSERT_EQ(Do(std::string("until ") + kDaily + " 5"), "");
  Frames(5);
  EXPECT_EQ(StreakText(), "Day 1 in a row");
  EXPECT_TRUE(Ticked());

  // The next day: a new level, and the streak goes on.
  today_ = NextDay(today_);
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  ASSERT_EQ(Do(std::string("until ") + kDaily + " 5"), "");
  Frames(5);
  EXPECT_FALSE(Ticked());
  EXPECT_EQ(StreakText(), "Day 1 in a row");
  const game::Level second = *DailyLevel(today_, {game::daily_streak::LevelKey(pick.folderName, pick.index)});
  SolveTheDaily();
  EXPECT_EQ(LevelStateController::currentLevel.rightAnswer, second.rightAnswer);
  EXPECT_EQ(TextAt("Canvas/Popups/WinPopup/Daily"), "Daily puzzle · Day 2 in a row");
  EXPECT_EQ(Controller().GetCoinsCount(), coinsBefore + 2 * reward);
  ASSERT_EQ(Do("click Canvas/Popups/WinPopup/Continue"), "");
  ASSERT_EQ(Do(std::string("until ") + kDaily + " 5"), "");
  Frames(5);
  EXPECT_EQ(StreakText(), "Day 2 in a row");

  // The clock set back before the last solved day: nothing to play, nothing lost.
  today_ = CalendarDate{today_.year - 1, today_.month, 1};
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  ASSERT_EQ(Do(std::string("until ") + kDaily + " 5"), "");
  Frames(5);
  EXPECT_TRUE(Ticked());
  EXPECT_EQ(StreakText(), "Day 2 in a row");
  EXPECT_EQ(Controller().GetCoinsCount(), coinsBefore + 2 * reward);

  // A missed day: the streak is gone.
  today_ = NextDay(NextDay(*CalendarDate::Parse(Controller().SaveManager().GetDailyPuzzle().lastSolvedDate)));
  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  ASSERT_EQ(Do(std::string("until ") + kDaily + " 5"), "");
  Frames(5);
  EXPECT_FALSE(Ticked());
  EXPECT_FALSE(StreakShown());
}

TEST_F(DailyPuzzleFixture, AHintBoughtOnTheDailyStaysWithItThroughARestartAndLeavesTheCategoriesAlone) {
  ChangeSettings({{"enableEducation", false}});
  BootToMenu();
  while (DailyLevel(today_, {})->AnswerType() != game::AnswerType::Letters) today_ = NextDay(today_);
  const auto pick = *game::DailyPuzzleChoice::Choose(*Controller().Categories, {}, today_);
  engine::World::Current().LoadScene(0);
  ASSERT_EQ(Do(std::string("until ") + kDaily + " 5"), "");
  Frames(5);  // the button takes its press once the save is read
  ASSERT_EQ(Do(std::string("click ") + kDaily), "");
  WaitUntilPlayable();
  Screen()->UseHint(game::Hint::one_letter);
  Frames(2);
  const auto save = testing_support::ReadSaveFile(DataFile("saves.json"));
  EXPECT_EQ(save["daily"]["levelState"]["lettersOppened"], 1);
  EXPECT_EQ(save["daily"]["levelState"]["directoryName"], game::DailyPuzzleRecord::kProgressName);
  EXPECT_TRUE(SavedRecord(pick.folderName).is_null());

  ASSERT_TRUE(Restart());
  ASSERT_TRUE(BootToEnd());
  ASSERT_EQ(Do(std::string("until ") + kDaily + " 5"), "");
  Frames(5);  // the button takes its press once the save is read
  ASSERT_EQ(Do(std::string("click ") + kDaily), "");
  WaitUntilPlayable();
  EXPECT_EQ(LevelStateController::infoTosave.lettersOppened, 1);
  EXPECT_TRUE(Screen()->LetterFields()[0]->isLocked) << "the bought letter is in its slot again";
  EXPECT_EQ(Controller().CurrentCategory.currentLevel.index, pick.index);

  engine::World::Current().LoadScene(0);
  ASSERT_EQ(Do(std::string("until ") + kDaily + " 5"), "");
  EXPECT_FALSE(Controller().IsDailyPuzzle());
  EXPECT_TRUE(Controller().CurrentCategory.folderName.empty()) << "no category was chosen before the daily";
  EXPECT_TRUE(SavedRecord(pick.folderName).is_null());
}

// Writes screenshots of the daily puzzle when GLIMPSE_SHOTS names a folder: a look, not a check.
// GLIMPSE_SHOTS_LANGUAGE and GLIMPSE_SHOTS_SIZE choose the language and the screen.
TEST_F(DailyPuzzleFixture, Screenshots) {
  const std::string dir = ShotOption("GLIMPSE_SHOTS", "");
  if (dir.empty()) GTEST_SKIP() << "set GLIMPSE_SHOTS to a folder to take the screenshots";
  // GLIMPSE_SHOTS_SETTING turns one boolean game setting on ("simplifiedWinPopup").
  const std::string setting = ShotOption("GLIMPSE_SHOTS_SETTING", "");
  if (!setting.empty()) ChangeSettings({{setting.c_str(), true}});
  ApplyShotSize();
  BootToMenu(ShotOption("GLIMPSE_SHOTS_LANGUAGE", "english"));
  // Yesterday and the day before solved, so the button shows a streak; today's daily a letter level.
  CalendarDate yesterday{2027, 1, 3};
  while (DailyLevel(NextDay(yesterday), {})->AnswerType() != game::AnswerType::Letters) yesterday = NextDay(yesterday);
  today_ = NextDay(yesterday);
  game::DailyPuzzleRecord record;
  record.lastSolvedDate = yesterday.Text();
  record.streak = 2;
  Controller().SaveManager().SetDailyPuzzle(record);
  engine::World::Current().LoadScene(0);
  ASSERT_EQ(Do(std::string("until ") + kDaily + " 5"), "");
  Frames(30);
  Do("screenshot " + dir + "/daily-0-menu.png");
  SolveTheDaily(false, setting.empty() ? "Canvas/Popups/WinPopup/Continue" : "Canvas/Popups/SimpleWinPopup/Panel/Continue");
  Do("screenshot " + dir + "/daily-1-win.png");
  ASSERT_EQ(Do("key return"), "");
  ASSERT_EQ(Do(std::string("until ") + kDaily + " 5"), "");
  Frames(30);
  Do("screenshot " + dir + "/daily-2-menu-solved.png");
  ASSERT_EQ(Do(std::string("click ") + kDaily), "");
  Frames(10);
  Do("screenshot " + dir + "/daily-3-solved-line.png");
}

}  // namespace
