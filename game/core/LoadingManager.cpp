/*
 * Runs the boot's loading as a queue of batches. Initialize queues the connection checks (only for
 * web-stored content), the game settings and the localization data, then shows the screen and
 * starts the first batch. From then on Update polls the current batch: it queues the icons and
 * pictures once the controller has Categories, stops on a failed step, moves the bar while
 * something is pending, and asks DequeueBatch for more when the batch is ready. IsError and
 * isReady end that polling.
 */
#include "game/core/LoadingManager.h"

#include "engine/core/World.h"
#include "engine/platform/Http.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LoadingStep.h"
#include "game/popups/ErrorPopup.h"
#include "game/popups/GenericPopupController.h"
#include "game/resources/ResourcesManager.h"
#include "game/services/Utils.h"

namespace game {
namespace {

template <class T>
std::shared_ptr<ILoadingStep> Step(const LoadingStepData& data,
                                   typename LoadingStep<std::shared_ptr<T>>::Factory factory) {
  return std::make_shared<LoadingStep<std::shared_ptr<T>>>(data, std::move(factory));
}

// The factory holds the resource by shared pointer, so the copy made while queueing lives until
// the step starts, possibly many frames later. GetAsync is called only by Start, which keeps
// queued requests from all beginning at once.
template <class T>
std::shared_ptr<ILoadingStep> ResourceStep(const LoadingStepData& data, std::shared_ptr<IResource> bound, bool trySync) {
  return Step<T>(data, [bound, trySync] {
    return GameController::Instance()->ResourcesManager().GetAsync<T>(*bound, trySync);
  });
}

}  // namespace

LoadingStepData LoadingManager::GetLoadingStepData(LoadingStepType type) const {
  GameController* controller = GameController::Instance();
  return controller->LoadingSettings().getByTypeAndLanguage(type, controller->CurrentLocalization.filename);
}

void LoadingManager::EnqueueStepsBatch(LoadingBatch batch) {
  // Counted before the move, which empties batch.
  stepsCount += static_cast<int>(batch.size());
  loadingQueue.push_back(std::move(batch));
}

void LoadingManager::Initialize() {
  GameController* controller = GameController::Instance();
  if (controller->IsContentStoredOnWebServer()) {
    // Both probes are copied into the factories, which run only when DequeueBatch starts the
    // steps, after this block's locals are gone.
    const std::string hostProbe =
        controller->HttpStorageUrl() + "/Downloads/" + controller->CheckHostConnectionFile();
    const std::string internetProbe = controller->CheckInternetConnectionUrl();
    // The two checks share a batch and run side by side; the settings wait for both. If both have
    // failed by the same Update, the internet step comes first and its message is the one shown.
    EnqueueStepsBatch({
        std::make_shared<LoadingStep<bool>>(GetLoadingStepData(LoadingStepType::internet_connection),
                                            [internetProbe] { return CoroutineWithData<bool>::Create(CheckConnection(internetProbe)); }),
        std::make_shared<LoadingStep<bool>>(GetLoadingStepData(LoadingStepType::host_connection),
                                            [hostProbe] { return CoroutineWithData<bool>::Create(CheckConnection(hostProbe)); }),
    });
  }
  // A batch of its own, so the localization data queued below is not requested until the settings
  // are ready.
  EnqueueStepsBatch({std::make_shared<RequiredAssetStep<GameSettingsResource>>(
      GetLoadingStepData(LoadingStepType::settings),
      [] { return GameController::Instance()->ResourcesManager().GetAsync<GameSettingsResource>(false); })});
  const Localization localization = controller->CurrentLocalization;
  EnqueueStepsBatch({std::make_shared<RequiredAssetStep<LocalizationDataResource>>(
      GetLoadingStepData(LoadingStepType::game_data), [localization] {
        return GameController::Instance()->ResourcesManager().GetAsync<LocalizationDataResource>(localization, false);
      })});
  ShowLoadingScreen();
  DequeueBatch();
}

// Queues nothing. ShowError sets IsError, so Update returns before it looks at steps or
// Categories.
void LoadingManager::FailToReadSettings() {
  ShowLoadingScreen();
  ShowError(GetLoadingStepData(LoadingStepType::settings).errorMessage);
}

void LoadingManager::ShowLoadingScreen() {
  GameController* controller = GameController::Instance();
  const std::string language = controller->CurrentLocalization.filename;
  auto screenTemplate = Utils::CreateFromPrefab("LoadingScreen");
  // Without the prefab the references stay empty and loading goes on without a screen; code that
  // uses loadingText or loadingBar checks them first.
  if (engine::Object* screen = screenTemplate ? engine::Templates::Instantiate(*screenTemplate, Utils::getRootTransform()) : nullptr) {
    loadingScreen = screen;
    if (engine::Object* text = screen->Find("Text")) loadingText = text->GetComponent<engine::ui::Text>();
    loadingBarRoot = screen->Find("Bar");
    loadingBar = screen->Find("Bar/LoadingBar");
  }
  if (loadingText) loadingText->SetText(controller->LoadingSettings().getDefaultLoadingBarMessage(language));
  startingMessage = controller->LoadingSettings().getStartingMessage(language);
}

// Reports the steps of the current batch, then starts the next one. With an empty queue it returns
// false and leaves currentSteps in place, so a later call meets the same steps again; IsFired
// keeps stepCompleted from reporting one twice.
bool LoadingManager::DequeueBatch() {
  if (!currentSteps.empty()) {
    completedStepsCount += static_cast<int>(currentSteps.size());
    if (stepCompleted.HasSubscribers()) {
      for (const auto& step : currentSteps) {
        if (step->IsFired()) continue;
        step->SetIsFired(true);
        stepCompleted(step.get());
      }
    }
  }
  if (loadingQueue.empty()) return false;
  currentSteps = std::move(loadingQueue.front());
  loadingQueue.pop_front();
  for (const auto& step : currentSteps) step->Start();
  return true;
}

// Each icon or picture becomes a batch of its own, so they load one after another in the order
// queued here.
void LoadingManager::EnqueueResources() {
  GameController* controller = GameController::Instance();
  const LoadingStepData data = GetLoadingStepData(LoadingStepType::resources);
  if (controller->EnableSubcategories() && controller->SubCategories) {
    for (const auto& subCategory : *controller->SubCategories) {
      EnqueueStepsBatch({ResourceStep<ContentIconResource>(data, std::make_shared<SubCategory>(subCategory), true)});
    }
  }
  if (controller->Categories) {
    for (const auto& category : *controller->Categories) EnqueueCategory(category, data);
  }
  if (controller->Localizations().size() >= 2) {
    for (const auto& localization : controller->Localizations()) {
      EnqueueStepsBatch({ResourceStep<LocalizationIconResource>(data, std::make_shared<Localization>(localization), false)});
    }
  }
}

// A category that reports no image queues its icon and nothing for its levels. Otherwise up to two
// batches follow: a current level with index 5 and a previous level with index 0 queue one, as
// index 0 is skipped. The steps get copies, so they don't depend on the caller's objects.
void LoadingManager::EnqueueCategory(const Category& category, const LoadingStepData& data) {
  if (category.HasNoImage()) {
    EnqueueStepsBatch({ResourceStep<ContentIconResource>(data, std::make_shared<Category>(category), true)});
    return;
  }
  // A level without a picture has none to load.
  for (const Level* level : {&category.currentLevel, &category.previousLevel}) {
    if (level->index != 0 && !level->noImage) {
      EnqueueStepsBatch({ResourceStep<LevelImagesResource>(data, std::make_shared<Level>(*level), true)});
    }
  }
}

// Yields nullptr while the request runs and its outcome as the last value. False equals bool's
// default, which LoadingStep<bool>::IsError counts as a failure. The url is taken by value because
// a coroutine can outlive its caller's string.
engine::Task LoadingManager::CheckConnection(std::string url) {
  auto request = engine::HttpClient::Head(url);
  while (!request->IsDone()) co_yield nullptr;
  co_yield request->Succeeded();
}

// Each call covers a tenth of the remaining distance, so the bar slows down as it nears the
// target: from 0 towards 0.5, x becomes 0.05, then 0.095.
void LoadingManager::MoveBarTowards(float target) {
  if (!loadingBar) return;
  engine::RectTransform& bar = loadingBar->rect();
  const engine::Vec3 scale = bar.localScale();
  bar.SetLocalScale({scale.x + (target - scale.x) * 0.1f, scale.y + (1 - scale.y) * 0.1f, scale.z + (1 - scale.z) * 0.1f});
}

// IsError is set even when there is no popup controller, so loading stops either way. The message
// is stored on the controller before the popup opens.
void LoadingManager::ShowError(const std::string& errorMessage) {
  GameController* controller = GameController::Instance();
  IsError = true;
  controller->errorMessage = errorMessage;
  PopupSettings settings;
  settings.color = ThemeColorEnum::Negative;
  settings.title = controller->LoadingSettings().getErrorPopupTitle(controller->CurrentLocalization.filename);
  settings.unableToClose = true;
  if (GenericPopupController* popup = controller->popup()) {
    popup->Open<ErrorPopup>(settings);
    popup->SetCanBeClosed(false);
  }
}

void LoadingManager::Update() {
  if (isReady) {
    MoveBarTowards(1);
    return;
  }
  if (IsError) return;
  GameController* controller = GameController::Instance();
  // Happens once, in the first running frame that finds Categories set; the new batches are picked
  // up by later frames.
  if (!isResourcesEnqueued && controller->Categories) {
    EnqueueResources();
    isResourcesEnqueued = true;
    return;
  }
  // Checked before anything pending, so one failed step stops the loading even while others in its
  // batch still run.
  for (const auto& step : currentSteps) {
    if (step->IsError()) {
      ShowError(step->ErrorMessage());
      return;
    }
  }
  const ILoadingStep* lastPending = nullptr;
  for (const auto& step : currentSteps) {
    if (step->IsPending()) lastPending = step.get();
  }
  if (lastPending) {
    const std::string message = lastPending->LoadingMessage();
    if (loadingText) loadingText->SetText(message.empty() ? startingMessage : message);
    const float ratio = stepsCount > 0 ? static_cast<float>(completedStepsCount) / static_cast<float>(stepsCount) : 0.0f;
    // The bar keeps to its lower half until the resources are queued and to its upper half
    // afterwards. With 1 of 4 steps done the target is 0.25 * 0.5 = 0.125; with the resources
    // queued, 6 of 20 gives 0.3, raised to 0.5, so a grown total does not pull the bar back.
    const float target = isResourcesEnqueued ? std::max(0.5f, ratio) : std::min(0.5f, ratio * 0.5f);
    MoveBarTowards(target);
    if (target >= 1) Finish();
  }
  bool allReady = true;
  // With no current steps allReady stays true, so an empty batch is passed over at once.
  for (const auto& step : currentSteps) allReady = allReady && step->IsReady();
  // Content without any icon, picture or flag never makes the progress reach its end while a step
  // is pending; then loading ends once the last batch has finished and nothing is queued.
  if (allReady && !DequeueBatch() && isResourcesEnqueued) Finish();
}

void LoadingManager::Finish() {
  if (isReady) return;
  isReady = true;
  if (loadingScreen) engine::World::Current().Destroy(loadingScreen.Get(), 0.5f);
}

}  // namespace game
