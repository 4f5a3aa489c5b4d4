#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/content/Category.h"
#include "game/core/ILoadingStep.h"
#include "game/core/LoadingStepData.h"

namespace engine::ui {
class Text;
}

namespace game {

using LoadingBatch = std::vector<std::shared_ptr<ILoadingStep>>;

// The boot's loading pipeline: batches of steps run strictly one after another behind the loading
// screen; each finished step is reported once; the first failure opens the error popup.
class LoadingManager : public engine::Component {
  ENGINE_COMPONENT("LoadingManager")

 public:
  void Initialize();
  // The loading settings could not be read, so nothing can be loaded: the loading screen with the
  // error popup of a settings failure.
  void FailToReadSettings();
  void EnqueueStepsBatch(LoadingBatch batch);
  bool DequeueBatch();
  const LoadingBatch* PeekBatch() const { return loadingQueue.empty() ? nullptr : &loadingQueue.front(); }
  LoadingStepData GetLoadingStepData(LoadingStepType type) const;
  void EnqueueCategory(const Category& category, const LoadingStepData& data);
  void EnqueueResources();
  static engine::Task CheckConnection(std::string url);

  bool IsReady() const { return isReady; }
  bool IsError = false;
  bool LoadingScreenClosed() const { return !loadingScreen; }

  engine::Event<ILoadingStep*> stepCompleted;

  engine::Ref<engine::Object> loadingScreen;
  engine::Ref<engine::ui::Text> loadingText;
  engine::Ref<engine::Object> loadingBar;
  engine::Ref<engine::Object> loadingBarRoot;
  std::string startingMessage;
  std::deque<LoadingBatch> loadingQueue;
  LoadingBatch currentSteps;
  bool isReady = false;
  bool isResourcesEnqueued = false;
  int stepsCount = 0;
  int completedStepsCount = 0;

 protected:
  void Update() override;

 private:
  void ShowLoadingScreen();
  void ShowError(const std::string& errorMessage);
  void MoveBarTowards(float target);
  void Finish();
};

}  // namespace game
