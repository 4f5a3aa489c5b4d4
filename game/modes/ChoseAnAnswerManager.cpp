/*
 * Runs a round of answer buttons from the stake to the verdict. Initialize either wires up the bet
 * box, whose presses go through SelectBet and ConfirmBet, or goes straight to HandleBet, which
 * deals the shuffled answers onto the buttons with short waits between them. A press on a dealt
 * button starts AnswerButtonHandler, which ends the level or uses up a second chance.
 * LevelStateController::isPaused is the lock between these coroutines and the player, and Prepare
 * must empty the static lists before HandleBet fills them.
 */
#include "game/modes/ChoseAnAnswerManager.h"

#include <algorithm>
#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Unicode.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/Level.h"
#include "game/core/GameController.h"
#include "game/level/HintPopup.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"
#include "game/modes/BetBox.h"
#include "game/modes/ChoseAnAnswerBox.h"
#include "game/services/SoundsController.h"
#include "game/services/ThemeColors.h"
#include "game/services/Utils.h"

namespace game {

std::vector<engine::Ref<engine::ui::Button>> ChoseAnAnswerManager::wrongAnswers;
engine::Event<Hint, std::any> ChoseAnAnswerManager::mistakeHappend;
std::vector<engine::Ref<engine::Animator>> ChoseAnAnswerManager::animators;
bool ChoseAnAnswerManager::optionsShowed = false;

namespace {

engine::ui::Button* ButtonOf(const engine::Ref<engine::ui::Text>& label) {
  engine::Object* holder = label ? label->gameObject().parent() : nullptr;
  return holder ? holder->GetComponent<engine::ui::Button>() : nullptr;
}

engine::ui::Text* LabelOf(engine::ui::Button& button) {
  return button.gameObject().GetComponentInChildren<engine::ui::Text>(true);
}

void SetFlag(engine::ui::Button& button, const char* parameter) {
  if (auto* animator = button.GetComponent<engine::Animator>()) animator->SetBool(parameter, true);
}

// Reads the leading digits and stops at the first other character, so "50 coins" gives 50. Text
// that does not begin with a number, or a number too large for int, leaves the 0 set here.
int ParseBet(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::vector<std::string> ChoseAnAnswerManager::AnswersFor(const Level& level, const std::string& rightAnswer,
                                                          size_t buttons) {
  std::vector<std::string> answers = level.wrongAnswers;
  if (buttons == 0) return {};
  const std::string where = "Level " + std::to_string(level.index) + " has " + std::to_string(answers.size() + 1) +
                            " answers for " + std::to_string(buttons) + " answer buttons";
  if (answers.size() + 1 > buttons) {
    // The right answer must always reach a button, so wrong answers give way.
    engine::log::Warning(where + "; the last wrong answers are left out");
    // With 5 wrong answers and 4 buttons, 3 wrong ones are kept and the right answer makes 4. The
    // zero-button return above keeps buttons - 1 from wrapping around, as size_t is unsigned.
    answers.resize(buttons - 1);
  } else if (answers.size() + 1 < buttons) {
    engine::log::Warning(where + "; the buttons left over stay hidden");
  }
  answers.push_back(rightAnswer);
  return answers;
}

void ChoseAnAnswerManager::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "betBox", betBox);
  context.Bind(fields, "answerBox", answerBox);
}

void ChoseAnAnswerManager::Awake() { Prepare(); }

// Called from both Awake and Initialize; whichever comes first does the work. The flag keeps a
// later Awake from clearing lists that HandleBet has begun to fill.
void ChoseAnAnswerManager::Prepare() {
  if (prepared) return;
  prepared = true;
  frontendController = engine::World::Current().FindObjectOfType<LevelFrontendController>();
  animators.clear();
  wrongAnswers.clear();
  optionsShowed = false;
}

void ChoseAnAnswerManager::Initialize(const LevelInfo& data) {
  // The level screen may hand the level over before this component's own creation step has run.
  Prepare();
  GameController& controller = *GameController::Instance();
  const bool useBets = controller.UseBets();
  if (data.levelBet != 0 || !useBets) {
    // Played without bets, or resumed after the stake was paid: straight to the answers. Without
    // bets the variant hints are priced from the level's reward; a paid stake priced them already.
    freshStart = false;
    if (!useBets) LevelStateController::PrepareSingleChoiceModeState(0);
    StartCoroutine(HandleBet(data));
    if (!useBets) HintPopup::needRestart = true;
    return;
  }
  if (!betBox) {
    engine::log::Error("There is no reference to betBox");
  } else {
    betBox->gameObject().SetActive(true);
    for (const auto& label : betBox->buttons) {
      engine::ui::Button* button = ButtonOf(label);
      if (!button) continue;
      const int value = ParseBet(label->text());
      // The stake is read once, here. The listener holds a Ref rather than the raw pointer so that
      // it can tell when the button is gone.
      button->onClick().AddListener([this, value, target = engine::Ref<engine::ui::Button>(button)] {
        if (target) SelectBet(value, target.Get());
      });
    }
    if (betBox->betBut) {
      // `data` is captured by copy, since the caller's reference may be gone by the time the
      // player confirms.
      betBox->betBut->onClick().AddListener([this, data] { ConfirmBet(data); });
      LevelStateController::TryToEducate(LocalizationItemType::education_bet, &betBox->betBut->gameObject());
    }
  }
  LevelStateController::isPaused = false;
}

void ChoseAnAnswerManager::SelectBet(int value, engine::ui::Button* button) {
  LevelStateController::PrepareSingleChoiceModeState(value);
  // The old selection is repainted before the new one, so pressing the same button twice still
  // leaves it in the selected colour.
  if (currentSelection) PaintBet(currentSelection.Get(), LevelFrontendController::levelColor);
  currentSelection = button;
  PaintBet(button, ThemeColorOf(ThemeColorEnum::Positive));
  SoundsController::PlayShared("delete", 0.2f);
}

void ChoseAnAnswerManager::PaintBet(engine::ui::Button* button, const engine::gfx::Color& color) {
  if (auto* image = button->GetComponent<engine::ui::Image>()) image->SetColor(color);
  if (engine::ui::Text* label = LabelOf(*button)) label->SetColor(ThemeColorOf(ReadableTextKey(color)));
}

void ChoseAnAnswerManager::ConfirmBet(const LevelInfo& data) {
  // Without a chosen value there is no price to test yet.
  if (!currentSelection) return;
  if (!Utils::EnoughCoinsForHint(Hint::bet)) return;
  if (betBox) betBox->gameObject().SetActive(false);
  if (frontendController) {
    LevelStateController::TryToEducate(LocalizationItemType::education_hints, frontendController->VisibleHintsButton());
  }
  StartCoroutine(HandleBet(data));
  HintPopup::needRestart = true;
  SoundsController::PlayShared("coins");
}

engine::Task ChoseAnAnswerManager::HandleBet(LevelInfo data) {
  // Presses wait until every answer is out, also when the bet box had let the player act.
  LevelStateController::isPaused = true;
  if (answerBox) answerBox->gameObject().SetActive(true);
  if (freshStart) LevelFrontendController::HintEvent(Hint::bet, std::any{});
  std::vector<engine::Ref<engine::ui::Text>> labels;
  if (!answerBox) {
    engine::log::Error("There is no reference to answerBox");
  } else {
    // Counting only labels that have a button keeps the number given to AnswersFor equal to the
    // buttons that can be filled; a label without one would swallow an answer, perhaps the right
    // one.
    for (const auto& label : answerBox->buttons) {
      if (ButtonOf(label)) labels.push_back(label);
    }
  }
  std::vector<std::string> answers =
      AnswersFor(LevelStateController::currentLevel, LevelStateController::rightAnswer, labels.size());
  Utils::Shuffle(answers);
  for (const auto& label : labels) {
    if (answers.empty()) break;
    engine::ui::Button* button = ButtonOf(label);
    if (!button) continue;
    animators.emplace_back(button->GetComponent<engine::Animator>());
    const std::string answer = answers.front();
    label->SetText(engine::unicode::ToUpper(answer));
    // Answers of several words may take two lines; a single word shrinks instead of breaking apart.
    label->SetWrap(answer.find(' ') != std::string::npos);
    const bool right = answer == LevelStateController::rightAnswer;
    const engine::Ref<engine::ui::Button> target(button);
    if (right) {
      rightAnswerButton = target;
    } else {
      wrongAnswers.push_back(target);
    }
    button->onClick().AddListener([this, right, target] { StartCoroutine(AnswerButtonHandler(right, target)); });
    answers.erase(answers.begin());
    co_await engine::WaitForSeconds{engine::Random::Range(0.1f, 0.45f)};
    // The screen may be closed during the wait, so both references are tested again before use.
    if (!target || !label) continue;
    target->gameObject().SetActive(true);
    RestoreDisclosed(data, *target, label->text());
  }
  // chanseUsed with an empty disclosed list means the chance is bought but not yet spent;
  // AnswerButtonHandler makes the matching call with false once it is.
  if (LevelStateController::infoTosave.chanseUsed && data.DisclosedAnswers().empty()) {
    Utils::ChanseToMistake(animators, true);
  }
  optionsShowed = true;
  LevelStateController::isPaused = false;
}

// `label` is the text as shown, in upper case, which is also the form AnswerButtonHandler passes
// to mistakeHappend. Under a second chance the button stays in wrongAnswers; without one, a
// disclosed answer leaves that list too.
void ChoseAnAnswerManager::RestoreDisclosed(const LevelInfo& data, engine::ui::Button& button, const std::string& label) {
  const auto& disclosed = data.DisclosedAnswers();
  if (disclosed.empty()) return;
  if (LevelStateController::infoTosave.chanseUsed) {
    // The answer tried under the second chance; pressing it again would prove nothing.
    if (label != disclosed.front()) return;
    SetFlag(button, "WrongOnStart");
    button.SetInteractable(false);
    return;
  }
  if (std::find(disclosed.begin(), disclosed.end(), label) == disclosed.end()) return;
  // Removed by a hint earlier: gone for good, and no hint may pick it again.
  SetFlag(button, "WrongHide");
  button.SetInteractable(false);
  std::erase_if(wrongAnswers, [&button](const engine::Ref<engine::ui::Button>& item) { return item == &button; });
}

engine::Task ChoseAnAnswerManager::AnswerButtonHandler(bool state, engine::Ref<engine::ui::Button> button) {
  if (LevelStateController::isPaused || !button) co_return;
  // Taken before the first wait, so a second press while this one is being judged ends at the test
  // above. In this handler only the second-chance path releases it.
  LevelStateController::isPaused = true;
  SoundsController::PlayShared("blup");
  LevelInfo& info = LevelStateController::infoTosave;
  if (state) {
    // For example, a reward of 30 and a chance price of 10 add up to 40.
    if (info.chanseUsed && info.DisclosedAnswers().empty()) {
      // The second chance was bought but not needed: its price comes back with the reward.
      LevelStateController::completeLvlCoins += LevelStateController::GetHintPrice(Hint::chance);
      Utils::ChanseToMistake(animators, false);
    }
    if (frontendController) frontendController->StartCoroutine(frontendController->LevelCompleted(2));
    SetFlag(*button, "ClickedRight");
    co_await engine::WaitForSeconds{1};
    SoundsController::PlayShared("trill", 0.8f);
    co_return;
  }
  SetFlag(*button, "ClickedFalse");
  // The press is final unless a chance was bought and nothing has been disclosed yet. Once an
  // answer has been disclosed, the chance is spent and a wrong press ends the level.
  if (!info.chanseUsed || !info.DisclosedAnswers().empty()) {
    StartCoroutine(HandleWrongAnswer());
    co_return;
  }
  Utils::ChanseToMistake(animators, false);
  // The tried button is switched off before the pause is lifted, so the free retry cannot go to
  // the same answer.
  button->SetInteractable(false);
  const engine::ui::Text* label = LabelOf(*button);
  mistakeHappend(Hint::one_option, std::any(label ? label->text() : std::string()));
  LevelStateController::isPaused = false;
  co_await engine::WaitForSeconds{1};
  SoundsController::PlayShared("error", 0.8f);
}

engine::Task ChoseAnAnswerManager::HandleWrongAnswer() {
  GameController& controller = *GameController::Instance();
  int& coins = LevelStateController::completeLvlCoins;
  // A reward of 30 becomes -30 when wrong answers cost coins and bets are off, and 0 otherwise;
  // with bets on, the stake has already been paid. The value must be settled before LevelCompleted
  // starts.
  coins = (!controller.DeductCoinsWhenWrong() || controller.UseBets()) ? 0 : -coins;
  if (frontendController) frontendController->StartCoroutine(frontendController->LevelCompleted(2));
  co_await engine::WaitForSeconds{1};
  SoundsController::PlayShared("error", 0.8f);
  co_await engine::WaitForSeconds{0.2f};
  // The right answer is revealed last, 1.2 seconds in. The reference is tested because the screen
  // may have closed meanwhile, or no button was dealt the right answer.
  if (rightAnswerButton) SetFlag(*rightAnswerButton, "Right");
}

}  // namespace game
