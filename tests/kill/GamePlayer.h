#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "tests/kill/LifeDriver.h"
#include "tests/kill/StoredFiles.h"

namespace killtest {

// The category the test plays, as the built-in English content names it.
struct PlayedCategory {
  std::string folder;   // its folder name, the save's key
  std::string group;    // the title of the group holding it on the first list
  std::string title;    // its own title on the group's list
  std::vector<std::string> answers;  // the letters to type on each level, in order
  int startCoins = 0;
};

// Reads the category from the built-in resources under `resources`.
PlayedCategory LoadPlayedCategory(const std::string& resources, const std::string& folder);

// Plays one start of the game the way a player would: boots to the menu, opens the category, wins its
// levels one after another and now and then leaves for the menu and comes back or switches the sounds,
// so the save and the preferences are written again and again. Each time the level screen opens it
// checks that the game holds exactly the coins and level of the save last found on disk.
class GamePlayer {
 public:
  GamePlayer(LifeDriver& driver, const PlayedCategory& category, std::mt19937_64& random,
             std::function<const SaveFile&()> lastSave, bool languageChosen);

  // Plays until the kill comes (KilledByPlan) or the category is finished (then returns).
  void Play();
  // Boots and opens the category once, checking what the start read.
  void BootAndCheck();
  double BootSeconds() const { return bootSeconds_; }
  bool CheckedTheSave() const { return checked_; }
  int LevelsWon() const { return won_; }
  // The last screen dumped, as the launcher printed it.
  const std::string& LastScreen() const { return lastScreen_; }

 private:
  engine::Json Screen();
  void Boot();
  void OpenCategory();
  void WaitForLevel(int level);
  void CheckHeldSave();
  void WinLevel();
  void LeaveForTheMenu();
  void ToggleSounds();
  bool ClickText(const std::string& text, int polls);

  LifeDriver& driver_;
  const PlayedCategory& category_;
  std::mt19937_64& random_;
  std::function<const SaveFile&()> lastSave_;
  bool languageChosen_;
  int level_ = 1;
  double bootSeconds_ = 0;
  bool checked_ = false;
  int won_ = 0;
  std::string lastScreen_;
};

}  // namespace killtest
