/*
 * Removes wrong answers from a multiple-choice question for hints, and switches a looping
 * animation flag on a set of animators. The caller's list holds the wrong answers still in play.
 * Each removal first drops buttons that no longer exist, shuffles the rest, and takes from the
 * front. Hidden buttons leave the list, so a later hint cannot pick them again.
 */
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {
namespace {

std::string LabelOf(engine::ui::Button& button) {
  auto* label = button.gameObject().GetComponentInChildren<engine::ui::Text>(true);
  return label ? label->text() : std::string();
}

// Fades the answer out and takes it out of play, so a removed answer cannot be chosen any more.
std::string Hide(engine::ui::Button& button) {
  if (auto* animator = button.GetComponent<engine::Animator>()) animator->SetBool("WrongHide", true);
  button.SetInteractable(false);
  return LabelOf(button);
}

// Buttons of a scene that has gone are no answers to remove.
void DropGone(std::vector<engine::Ref<engine::ui::Button>>& list) {
  std::erase_if(list, [](const engine::Ref<engine::ui::Button>& button) { return !button; });
}

}  // namespace

// Returns the label of the removed answer, or an empty string, without a sound, when none is left.
std::string Utils::RemoveOneWrongAnswer(std::vector<engine::Ref<engine::ui::Button>>& list) {
  DropGone(list);
  if (list.empty()) return "";
  Shuffle(list);
  engine::ui::Button* button = list.front().Get();
  // Erasing the reference does not destroy the button, so the pointer taken above can still be
  // used.
  list.erase(list.begin());
  const std::string text = Hide(*button);
  SoundsController::PlayShared("delete");
  return text;
}

std::vector<std::string> Utils::RemoveTwoWrongAnswers(std::vector<engine::Ref<engine::ui::Button>>& list) {
  DropGone(list);
  std::vector<std::string> texts;
  if (list.empty()) return texts;
  Shuffle(list);
  // With a single wrong answer left, just that one is removed; with three, one stays in the list.
  const size_t count = std::min<size_t>(2, list.size());
  for (size_t i = 0; i < count; ++i) texts.push_back(Hide(*list[i]));
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(count));
  SoundsController::PlayShared("delete");
  return texts;
}

void Utils::ChanseToMistake(const std::vector<engine::Ref<engine::Animator>>& list, bool value) {
  for (const auto& animator : list) {
    if (animator) animator->SetBool("isLoop", value);
  }
}

}  // namespace game
