#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/ads/AdsController.h"
#include "game/core/GameController.h"
#include "game/level/LevelStateController.h"
#include "game/popups/ErrorPopup.h"
#include "game/popups/GenericPopupController.h"
#include "game/resources/ResourcesManager.h"
#include "game/services/Utils.h"

namespace game {
namespace {

void ShowNextPictureNotFound() {
  GameController& controller = *GameController::Instance();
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

using PictureLoad = CoroutineWithData<std::shared_ptr<LevelImagesResource>>;

// The download the continue step waits for; it expires with its task.
std::weak_ptr<PictureLoad>& NextPictureLoad() {
  static std::weak_ptr<PictureLoad> load;
  return load;
}

// A picture the store has not sent yet is downloaded now, behind the loading circle.
void FetchThenOpen(const Level& next) {
  // The circle goes with the screen, so a player who leaves it first is not sent on afterwards.
  engine::Ref<engine::Object> circle;
  if (auto prefab = Utils::CreateFromPrefab("LoadingCircle")) {
    circle = engine::Ref<engine::Object>(engine::Templates::Instantiate(*prefab, Utils::getRootTransform()));
  } else {
    engine::log::Warning("The template LoadingCircle is missing");
  }
  const engine::Ref<engine::Object> screen(Utils::getRootTransform());
  auto load = GameController::Instance()->ResourcesManager().GetAsync<LevelImagesResource>(next, false);
  NextPictureLoad() = load;
  load->completed.Subscribe([circle, screen](std::shared_ptr<LevelImagesResource> loaded) {
    if (!screen) return;
    if (circle) engine::World::Current().Destroy(circle.Get());
    if (loaded && loaded->GetFirst()) {
      Utils::LoadScene(1);
    } else {
      ShowNextPictureNotFound();
    }
  });
}

void GoToNextLevel() {
  // A second press while the next picture is on its way waits for that download.
  if (!NextPictureLoad().expired()) return;
  GameController& controller = *GameController::Instance();
  // The banner belongs to the level being left, whichever screen (or none) closed it.
  if (controller.ads) controller.ads->KillBanner();
  // The daily is one level: the menu shows its streak next.
  if (controller.IsDailyPuzzle()) {
    Utils::LoadScene(0);
    return;
  }
  const Level& finished = LevelStateController::currentLevel;
  if (finished.index == controller.CurrentCategory.Length()) {
    controller.IsCategoryCompleted = true;
    Utils::LoadScene(0);
    return;
  }
  controller.LoadNextCategory();
  const Level next = controller.CurrentCategory.currentLevel;
  // A level without a picture has nothing to look up.
  if (next.noImage) {
    Utils::LoadScene(1);
    return;
  }
  ResourcesManager& resources = controller.ResourcesManager();
  LevelImagesResource pictures;
  pictures.SetResourceObject(next);
  // Asked first, so that a picture not downloaded yet is no failure worth a log line.
  if (!resources.CanDownload() || resources.IsAvailable(pictures)) {
    if (resources.Get<LevelImagesResource>(next)->GetFirst()) {
      Utils::LoadScene(1);
      return;
    }
    if (!resources.CanDownload()) {
      ShowNextPictureNotFound();
      return;
    }
  }
  FetchThenOpen(next);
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
