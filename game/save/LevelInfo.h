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

  // Answer variants removed by hints in the current level; never stored, so they do not survive a restart.
  std::vector<std::string>& DisclosedAnswers() { return disclosedAnswers; }
  const std::vector<std::string>& DisclosedAnswers() const { return disclosedAnswers; }
  void SetDisclosedAnswers(std::vector<std::string> value) { disclosedAnswers = std::move(value); }

  // Clears the hint state of the current level; the position in the category and its history stay.
  void ResetHints();

 private:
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
      Member("failedLevels", &LevelInfo::failedLevels));

  // A record whose level is missing or unreadable starts the category afresh.
  static LevelInfo Blank() {
    LevelInfo info;
    info.currentLevel = 1;
    return info;
  }
};

}  // namespace game
