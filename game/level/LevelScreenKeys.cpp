#include "game/level/LevelScreenKeys.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeyScope.h"
#include "game/level/LevelFrontendController.h"
#include "game/modes/PlanksManager.h"
#include "game/services/EducationPopup.h"

namespace game {
namespace {

bool Shown(const engine::Ref<engine::Object>& panel) { return panel && panel->activeInHierarchy(); }

}  // namespace

void LevelScreenKeys::Update() {
  if (LevelFrontendController::levelCompleted || !engine::ui::KeyScope::BackPressed(gameObject())) return;
  auto* screen = GetComponent<LevelFrontendController>();
  if (!screen) return;
  // The level screen is updated before the picture below it, so the planks mode has not yet
  // taken the aim away on this same key.
  auto* planks = screen->taskImage ? screen->taskImage->GetComponent<PlanksManager>() : nullptr;
  if (planks && planks->isAiming) return;
  if (engine::World::Current().FindObjectOfType<EducationPopup>()) return;
  screen->ShowMenu();
}

// After every update, so the next frame's keys already know what is in front.
void LevelScreenKeys::LateUpdate() {
  auto* screen = GetComponent<LevelFrontendController>();
  auto* scope = GetComponent<engine::ui::KeyScope>();
  if (!screen || !scope) return;
  const bool inFront =
      !LevelFrontendController::levelCompleted && !Shown(screen->hintsPopup) && !Shown(screen->menuPopup);
  if (scope->enabled() != inFront) scope->SetEnabled(inFront);
}

}  // namespace game
