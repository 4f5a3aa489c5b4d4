/*
 * Runs the pixel mode by driving the cell count of one material. OnStart copies the settings,
 * restores the saved step count and takes over the game action. A press goes through
 * PixelateRequest to the Pixelate coroutine, which plays the beats from PixelateSteps, raises
 * openedPics and reports the hint. openedPics is both the number of steps bought and the index of
 * the current grid in arrayOfValues.
 */
#include "game/modes/PixelManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"
#include "game/modes/PixelateSteps.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {

void PixelManager::OnStart(const LevelInfo& data) {
  const GameController& controller = *GameController::Instance();
  pixelateFirst = controller.PixelateFirst();
  pixelateSecond = controller.PixelateSecond();
  pixelateThird = controller.PixelateThird();
  finalImage = controller.FinalImage();
  animationSpeed = controller.AnimationSpeed() / 100;
  frontendController = engine::World::Current().FindObjectOfType<LevelFrontendController>();
  // A save edited by hand may count more steps than there are, or fewer than none.
  openedPics = std::clamp(data.openedPictures, 0, kSteps);
  arrayOfValues = {pixelateFirst, pixelateSecond, pixelateThird, finalImage};

  taskImage = GetComponent<engine::ui::Image>();
  if (taskImage) taskImage->SetMaterial(pixelMaterial);
  // The clamp above keeps the index within 0 to 3: two saved steps show pixelateThird, three show
  // finalImage.
  SetPixelGrid(arrayOfValues[openedPics]);

  if (frontendController) {
    action = frontendController->gameAction;
    actionIcon = frontendController->gameActionIcon;
    // The listener sits on the level screen's button, not on this component, so it tests its Ref
    // before the call.
    TakeGameAction(*frontendController, Hint::pixelate, [self = engine::Ref<PixelManager>(this)] {
      if (self) self->PixelateRequest();
    });
  }
  StartCoroutine(Init());
}

void PixelManager::SetPixelGrid(int grid) {
  pixelMaterial->SetFloat("_PixelCountU", static_cast<float>(grid));
  pixelMaterial->SetFloat("_PixelCountV", static_cast<float>(grid));
}

engine::Task PixelManager::Init() {
  // A level resumed with all three steps bought has none left to sell, so the action greys out
  // before the wait for the picture.
  if (openedPics == kSteps) SetActionInteractable(false);
  while (frontendController && !frontendController->IsImageReady()) co_yield nullptr;
  if (frontendController && actionIcon) {
    LevelStateController::TryToEducate(LocalizationItemType::education_pixelate_button, &actionIcon->gameObject());
  }
}

void PixelManager::PixelateRequest() {
  if (WaitsForBet()) return;
  if (frontendController && frontendController->IsImageReady()) StartCoroutine(Pixelate(openedPics));
}

engine::Task PixelManager::Pixelate(int hintCase) {
  // The upper bound protects the read of hintCase + 1 below: the last valid case, 2, reads entries
  // 2 and 3.
  if (hintCase < 0 || hintCase >= kSteps) co_return;
  if (!Utils::EnoughCoinsForHint(Hint::pixelate)) co_return;
  SoundsController::PlayShared("pixelate");
  // Stays off until the beats end, so another press on the button cannot start the same step over
  // this one.
  SetActionInteractable(false);
  for (const PixelateStep& step : PixelateSteps(arrayOfValues[hintCase], arrayOfValues[hintCase + 1], animationSpeed)) {
    co_await engine::WaitForSeconds{step.delay};
    SetPixelGrid(step.grid);
  }
  // Solved while the picture sharpened: the record has moved on to the next level, which must
  // neither pay for nor inherit this step.
  if (LevelFrontendController::levelCompleted) co_return;
  // After case 2 the picture is at finalImage and the action stays grey.
  if (hintCase != kSteps - 1) SetActionInteractable(true);
  ++openedPics;
  LevelFrontendController::HintEvent(Hint::pixelate, {});
}

void PixelManager::SetActionInteractable(bool interactable) {
  if (action) action->SetInteractable(interactable);
  // Button, icon and price grey out together: the whole action reads as not pressable now.
  engine::Object* group = frontendController ? frontendController->gameActions.Get() : nullptr;
  auto* fade = group ? group->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  if (fade) fade->SetAlpha(interactable ? 1.0f : 0.5f);
}

}  // namespace game
