#include <algorithm>

#include "game/content/DailyPuzzleChoice.h"
#include "game/core/GameController.h"
#include "game/save/CalendarDate.h"
#include "game/save/DailyStreak.h"

namespace game {
namespace {

// The day's level in the hydrated category list; nothing when the content no longer has it.
std::optional<Category> CategoryPlaying(const std::vector<Category>& categories, const std::string& folderName,
                                        int index) {
  for (const Category& category : categories) {
    if (category.folderName != folderName) continue;
    for (const Level& level : category.Levels) {
      if (level.index != index) continue;
      Category playing = category;
      playing.currentLevel = level;
      return playing;
    }
  }
  return std::nullopt;
}

}  // namespace

bool GameController::StartDailyPuzzle() {
  if (!Categories || !saveManager || !gameSettings) return false;
  const CalendarDate today = CalendarDate::Today();
  DailyPuzzleRecord record = saveManager->GetDailyPuzzle();
  if (!daily_streak::IsOpen(record, today)) return false;
  daily_streak::ForgetMissedDays(record, today);
  std::optional<Category> playing;
  // The day's level taken up again keeps its hints, unless the stored record is not that level's.
  if (record.levelDate == today.Text()) playing = CategoryPlaying(*Categories, record.levelCategory, record.levelNumber);
  if (playing && (record.levelState.directoryName != DailyPuzzleRecord::kProgressName ||
                  record.levelState.currentLevel != record.levelNumber)) {
    playing.reset();
  }
  if (!playing) {
    const auto pick = DailyPuzzleChoice::Choose(*Categories, record.solvedLevels, today);
    if (!pick) return false;
    playing = CategoryPlaying(*Categories, pick->folderName, pick->index);
    if (!playing) return false;
    record.levelDate = today.Text();
    record.levelCategory = pick->folderName;
    record.levelNumber = pick->index;
    record.levelState = LevelInfo{};
    record.levelState.directoryName = DailyPuzzleRecord::kProgressName;
    record.levelState.currentLevel = pick->index;
  }
  saveManager->SetDailyPuzzle(record);
  saveManager->Save();
  // The daily pays its own reward; the level's own is its category's.
  playing->currentLevel.reward = gameSettings->dailyPuzzleReward;
  playing->savedData = record.levelState;
  if (!dailyPuzzle) categoryBeforeDaily = CurrentCategory;
  CurrentCategory = *playing;
  dailyPuzzle = true;
  return true;
}

void GameController::EndDailyPuzzle() {
  if (!dailyPuzzle) return;
  dailyPuzzle = false;
  CurrentCategory = categoryBeforeDaily;
  UpdateCategories();
}

bool GameController::IsDailyPuzzleOpen() const {
  return saveManager && daily_streak::IsOpen(saveManager->GetDailyPuzzle(), CalendarDate::Today());
}

int GameController::DailyPuzzleStreak() const {
  return saveManager ? daily_streak::Shown(saveManager->GetDailyPuzzle(), CalendarDate::Today()) : 0;
}

// The level state saves the daily's record like a category's: its level is solved once the
// record has gone past it. The day it counts for is the day it was chosen for, so a clock changed
// during play neither pays twice nor breaks the streak.
void GameController::SaveDailyPuzzleState(const LevelInfo& data) {
  DailyPuzzleRecord record = saveManager->GetDailyPuzzle();
  record.levelState = data;
  if (data.currentLevel > record.levelNumber) {
    if (const auto day = CalendarDate::Parse(record.levelDate)) daily_streak::Solve(record, *day);
    const std::string key = daily_streak::LevelKey(record.levelCategory, record.levelNumber);
    if (std::find(record.solvedLevels.begin(), record.solvedLevels.end(), key) == record.solvedLevels.end()) {
      record.solvedLevels.push_back(key);
    }
  }
  saveManager->SetDailyPuzzle(record);
  saveManager->Save();
}

}  // namespace game
