#pragma once

#include <string>
#include <vector>

#include "game/core/JsonForm.h"
#include "game/save/FailedLevel.h"

namespace game {

// The saved progress and hint state of one category.
class LevelInfo {
 public:
  std::string directoryName;  // the category's folderName: the record's key
  int currentLevel = 0;  // levels with a smaller number are solved; 1 for a fresh category
  int lettersOppened = 0;
  bool isLettersRemoved = false;
  int openedPictures = 0;
  std::vector<int> openedPlanks;
  std::string maskPath;
  bool chanseUsed = false;
  // True only on the record made up for a category the save does not hold yet.
  bool isNewRecord = false;
  int levelBet = 0;
  std::vector<FailedLevel> failedLevels;
  // Coins the category's level ends paid since it was started (a lost level's payout counts
  // against it). Saves written before it was kept lack it and count from then on.
  int coinsEarned = 0;

  // Answer variants of the current level that are out of play: removed by hints, or the one tried
  // under the second chance. Stored, so a restart neither brings them back nor refunds the chance.
  std::vector<std::string>& DisclosedAnswers() { return disclosedAnswers; }
  const std::vector<std::string>& DisclosedAnswers() const { return disclosedAnswers; }
  void SetDisclosedAnswers(std::vector<std::string> value) { disclosedAnswers = std::move(value); }

  // Clears the hint state of the current level; the position in the category and its history stay.
  void ResetHints();

 private:
  friend struct JsonForm<LevelInfo>;
  std::vector<std::string> disclosedAnswers;
};

template <>
struct JsonForm<LevelInfo> {
  static constexpr auto members = std::make_tuple(
      Member("directoryName", &LevelInfo::directoryName), Member("currentLevel", &LevelInfo::currentLevel),
      Member("lettersOppened", &LevelInfo::lettersOppened), Member("isLettersRemoved", &LevelInfo::isLettersRemoved),
      Member("openedPictures", &LevelInfo::openedPictures), Member("openedPlanks", &LevelInfo::openedPlanks),
      Member("maskPath", &LevelInfo::maskPath), Member("chanseUsed", &LevelInfo::chanseUsed),
      Member("isNewRecord", &LevelInfo::isNewRecord), Member("levelBet", &LevelInfo::levelBet),
      Member("failedLevels", &LevelInfo::failedLevels),
      // Last, as it came after the others: saves written before it lack it and read as no answer out.
      Member("disclosedAnswers", &LevelInfo::disclosedAnswers), Member("coinsEarned", &LevelInfo::coinsEarned));

  // A record whose level is missing or unreadable starts the category afresh.
  static LevelInfo Blank() {
    LevelInfo info;
    info.currentLevel = 1;
    return info;
  }
};

}  // namespace game
