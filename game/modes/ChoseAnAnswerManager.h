#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Color.h"
#include "game/level/Hint.h"
#include "game/save/LevelInfo.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
}

namespace game {

class BetBox;
class ChoseAnAnswerBox;
class Level;
class LevelFrontendController;

// Plays a level that is answered by choosing one of several answer buttons: with bets on, the
// player stakes coins first; then the answers appear one by one in random order and one press
// decides the level. A bought second chance lets one wrong press pass.
class ChoseAnAnswerManager : public engine::Component {
  ENGINE_COMPONENT("ChoseAnAnswerManager")

 public:
  // The answer buttons still carrying a wrong answer, in the order they were set up.
  static std::vector<engine::Ref<engine::ui::Button>> wrongAnswers;
  // Raised on the first wrong press under a second chance, with the pressed answer's label.
  static engine::Event<Hint, std::any> mistakeHappend;
  // One per answer button, in button order.
  static std::vector<engine::Ref<engine::Animator>> animators;
  // True once every answer button of the current level is shown.
  static bool optionsShowed;

  // The answers the buttons show, before shuffling: as many wrong answers as leave one button for
  // the right answer, then the right answer (`rightAnswer`, lower-cased). Fewer when the level has
  // too few wrong answers for every button.
  static std::vector<std::string> AnswersFor(const Level& level, const std::string& rightAnswer, size_t buttons);

  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  // Starts the level with the category's progress: the bet box, or the answers at once.
  void Initialize(const LevelInfo& data);
  // Spends a fresh stake and lays out the answer buttons one by one.
  engine::Task HandleBet(LevelInfo data);
  engine::Task AnswerButtonHandler(bool state, engine::Ref<engine::ui::Button> button);
  engine::Task HandleWrongAnswer();

  engine::Ref<BetBox> betBox;
  engine::Ref<ChoseAnAnswerBox> answerBox;
  engine::Ref<engine::ui::Button> rightAnswerButton;
  engine::Ref<engine::ui::Button> currentSelection;
  bool freshStart = true;
  engine::Ref<LevelFrontendController> frontendController;

 protected:
  void Awake() override;

 private:
  // Finds the level screen and starts the shared lists afresh, once.
  void Prepare();
  void SelectBet(int value, engine::ui::Button* button);
  void ConfirmBet(const LevelInfo& data);
  // Colours a bet button and keeps its value readable on the new colour.
  static void PaintBet(engine::ui::Button* button, const engine::gfx::Color& color);
  // Shows an answer of the saved progress as already tried or already removed.
  void RestoreDisclosed(const LevelInfo& data, engine::ui::Button& button, const std::string& label);

  bool prepared = false;
};

}  // namespace game
