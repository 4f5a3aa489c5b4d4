#pragma once

#include <string>
#include <vector>

#include "game/content/AnswerType.h"
#include "game/content/GameMode.h"
#include "game/content/IResource.h"
#include "game/core/JsonForm.h"

namespace game {

// One puzzle. A default-constructed level is the empty level: index 0 stands for "no level".
class Level : public IResource {
 public:
  int index = 0;  // position in its category, from 1; also the asset name of its picture
  GameMode gameType = GameMode::Default;
  std::string rightAnswer;
  bool noImage = false;
  int cost = 0;  // older name of reward
  int reward = 0;  // 0 pays the settings' defaultWinReward
  std::string imageText;
  std::vector<std::string> wrongAnswers;
  std::string imageDescription;
  int number = 0;  // older name of index
  bool isComplete = false;

  Level() = default;
  explicit Level(int index);

  std::vector<std::string> Parents() const override { return parents; }
  void SetParents(std::vector<std::string> value) { parents = std::move(value); }
  std::string Name() const override { return std::to_string(index); }
  GameMode GameType() const override { return gameType; }
  // Three or more wrong answers make a variants level.
  game::AnswerType AnswerType() const;

  // Content written before index and reward existed still reads correctly.
  void AfterLoad();

 private:
  std::vector<std::string> parents;  // folder names above the level, filled when categories are built
};

template <>
struct JsonForm<Level> {
  static constexpr auto members = std::make_tuple(
      Member("index", &Level::index), Member("gameType", &Level::gameType), Member("rightAnswer", &Level::rightAnswer),
      Member("noImage", &Level::noImage), Member("cost", &Level::cost), Member("reward", &Level::reward),
      Member("imageText", &Level::imageText), Member("wrongAnswers", &Level::wrongAnswers),
      Member("imageDescription", &Level::imageDescription), Member("number", &Level::number),
      Member("isComplete", &Level::isComplete));
};

}  // namespace game
