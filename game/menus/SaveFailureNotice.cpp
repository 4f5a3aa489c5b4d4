/*
 * Shows a fading line about a failed save. Tell only attaches the component to the game
 * controller's object; Update then checks each frame until the texts, the closed loading screen
 * and a root canvas are all there, and shows the line once.
 */
#include "game/menus/SaveFailureNotice.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/core/GameController.h"
#include "game/menus/FadingLine.h"
#include "game/services/Utils.h"

namespace game {
namespace {

constexpr float kHoldSeconds = 4;

}  // namespace

void SaveFailureNotice::Tell() {
  GameController* controller = GameController::Instance();
  if (!controller || controller->object()->GetComponent<SaveFailureNotice>()) return;
  controller->object()->AddComponent<SaveFailureNotice>();
}

void SaveFailureNotice::Update() {
  const GameController* controller = GameController::Instance();
  if (shown || !controller || !controller->LocalizedText || !controller->LoadingScreenClosed()) return;
  engine::Object* canvas = Utils::getRootTransform();
  if (!canvas) return;
  // Set before the line is created, so a template that cannot be loaded ends the attempts instead
  // of being retried every frame.
  shown = true;
  const auto prefab = Utils::CreateFromPrefab("FadingLine");
  engine::Object* created = prefab ? engine::Templates::Instantiate(*prefab, canvas) : nullptr;
  auto* line = created ? created->GetComponent<FadingLine>() : nullptr;
  if (!line) return;
  created->SetName("SaveFailureNotice");
  line->holdSeconds = kHoldSeconds;
  line->Show(controller->GetLocalizedValue(LocalizationItemType::save_failed_notice));
}

}  // namespace game
