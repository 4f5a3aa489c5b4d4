#include <string>

#include "engine/core/Log.h"
#include "game/ads/AdsController.h"
#include "game/core/GameController.h"
#include "game/level/LevelStateController.h"
#include "game/popups/ErrorPopup.h"
#include "game/popups/GenericPopupController.h"
#include "game/resources/ResourcesManager.h"
#include "game/services/Utils.h"

namespace game {
namespace {

void GoToNextLevel() {
  GameController& controller = *GameController::Instance();
  // The banner belongs to the level being left, whichever screen (or none) closed it.
  if (controller.ads) controller.ads->KillBanner();
  const Level& finished = LevelStateController::currentLevel;
  if (finished.index == controller.CurrentCategory.Length()) {
    controller.IsCategoryCompleted = true;
    Utils::LoadScene(0);
    return;
  }
  controller.LoadNextCategory();
  const Level& next = controller.CurrentCategory.currentLevel;
  // A level without a picture has nothing to look up.
  const bool found = next.noImage || controller.ResourcesManager().Get<LevelImagesResource>(next)->GetFirst() != nullptr;
  if (found) {
    Utils::LoadScene(1);
    return;
  }
  const std::string language = controller.CurrentLocalization.filename;
  controller.errorMessage = controller.LoadingSettings().getFileNotFoundMessage(language);
  PopupSettings settings;
  settings.color = ThemeColorEnum::Negative;
  settings.title = controller.LoadingSettings().getErrorPopupTitle(language);
  settings.unableToClose = true;
  GenericPopupController* popups = controller.popup();
  if (!popups) return;
  popups->Open<ErrorPopup>(settings);
  // The finished level cannot go on, so the player must reload or quit, as after a loading failure.
  popups->SetCanBeClosed(false);
}

}  // namespace

std::string Utils::WinCoinsLabel() {
  GameController* controller = GameController::Instance();
  const int coins = LevelStateController::completeLvlCoins;
  const bool variants = LevelStateController::currentLevel.AnswerType() == AnswerType::Variants;
  if (controller && controller->UseBets() && variants) {
    const std::string stake = std::to_string(LevelStateController::GetHintPrice(Hint::bet));
    return (coins != 0 ? "+" : "-") + stake;
  }
  return (coins >= 1 ? "+" : "") + std::to_string(coins);
}

int Utils::WinCoinsAmount() {
  GameController* controller = GameController::Instance();
  const int coins = LevelStateController::completeLvlCoins;
  if (controller && controller->UseBets() && LevelStateController::currentLevel.AnswerType() == AnswerType::Variants) {
    const int stake = LevelStateController::GetHintPrice(Hint::bet);
    return coins != 0 ? stake : -stake;
  }
  return coins;
}

void Utils::OnLevelComplete() {
  GameController* controller = GameController::Instance();
  if (!controller) return;
  if (controller->shouldShowInterstitial && controller->ads) {
    // Shown or not, the game goes on once the advertising controller answers.
    controller->ads->ShowInterstitial([](bool) {
      if (GameController::Instance()) GoToNextLevel();
    });
    return;
  }
  GoToNextLevel();
}

}  // namespace game
