#pragma once

#include <optional>
#include <random>
#include <string>

#include "engine/core/Json.h"
#include "tests/kill/FolderWatch.h"
#include "tests/kill/GamePlayer.h"
#include "tests/kill/LifeDriver.h"
#include "tests/kill/StoredFiles.h"

namespace killtest {

struct KillCounts {
  int kills = 0;
  int newest = 0;    // no write of the save under way at the kill: the file held the newest save
  int previous = 0;  // the kill cut a write of the save short: the file held the one before it
  int boot = 0;
  int play = 0;
  int save = 0;
  int insidePreferencesWrite = 0;
  int leftTemporary = 0;  // starts that found a half-written temporary beside the save
  int checkedStarts = 0;  // starts that reached a level and showed exactly the coins and level on disk
  int levelsWon = 0;
  int freshFolders = 0;
};

// Starts the real game again and again on one persistent folder, kills each start as a random plan
// says, and checks after every kill that the folder holds the newest save or the one before it, that
// the preferences are whole, and that the next start reads exactly that save.
class KillSession {
 public:
  KillSession(std::string launcher, std::string workFolder, const PlayedCategory& category, unsigned long long seed,
              bool verbose);
  // Empty when every kill passed; else the fault and how to replay it.
  std::string Run(int kills);
  const KillCounts& Counts() const { return counts_; }

 private:
  KillPlan RandomPlan();
  // One start of the game; `plan` empty: boot, check and quit.
  void Live(const std::optional<KillPlan>& plan);
  void Settled();
  void JudgeFolder(bool afterKill);
  void ScanLog(const std::string& logFile) const;
  // A temporary of the save left in the folder (by a write a kill cut short).
  bool TemporaryLeft() const;
  void StartFreshFolder();

  std::string launcher_;
  std::string work_;
  std::string data_;
  const PlayedCategory& category_;
  std::mt19937_64 planRandom_;  // the kill plans alone, so a seed gives the same plans whatever the timing
  std::mt19937_64 playRandom_;  // the player's choices and the game's seeds
  bool verbose_;
  SaveReader reader_;
  FolderWatch watch_;
  SaveFile lastSave_;
  std::string lastPreferences_;
  std::optional<engine::Json> lastPreferenceValues_;
  double bootSeconds_ = 0.35;
  bool categoryDone_ = false;
  KillCounts counts_;
};

}  // namespace killtest
