#pragma once

#include <functional>
#include <memory>

#include "game/core/CoroutineWithData.h"
#include "game/core/ILoadingStep.h"
#include "game/core/LoadingStepData.h"

namespace game {

// One step of the loading pipeline: the texts of its kind and the task that produces its result.
// Queued steps are shared objects, so every holder sees the same Start and IsFired.
template <class T>
class LoadingStep : public ILoadingStep {
 public:
  using Factory = std::function<std::shared_ptr<CoroutineWithData<T>>()>;

  LoadingStep(LoadingStepData stepData, Factory factory)
      : data(std::move(stepData)), CreateCoroutineWithData(std::move(factory)) {}

  LoadingStepData data;
  Factory CreateCoroutineWithData;
  std::shared_ptr<CoroutineWithData<T>> coroutineWithData;

  std::string LoadingMessage() const override { return data.loadingMessage; }
  std::string ErrorMessage() const override { return data.errorMessage; }
  LoadingStepType Type() const override { return data.type; }
  void Start() override { coroutineWithData = CreateCoroutineWithData(); }
  bool IsPending() const override { return coroutineWithData && coroutineWithData->state == ProcessingState::pending; }
  bool IsReady() const override { return coroutineWithData && coroutineWithData->state == ProcessingState::complete; }
  bool IsError() const override { return IsReady() && coroutineWithData->result == T{}; }
  bool IsFired() const override { return isFired_; }
  void SetIsFired(bool fired) override { isFired_ = fired; }
  std::any PayloadObject() const override { return coroutineWithData ? std::any(coroutineWithData->result) : std::any(); }
  T Payload() const { return coroutineWithData ? coroutineWithData->result : T{}; }
  T GetPayload() const { return Payload(); }

 private:
  bool isFired_ = false;
};

// A step whose asset the game cannot run without (the game settings, the content data): the loader
// gives an empty entry for a missing or broken record, and that fails the step.
template <class R>
class RequiredAssetStep : public LoadingStep<std::shared_ptr<R>> {
 public:
  using LoadingStep<std::shared_ptr<R>>::LoadingStep;

  bool IsError() const override {
    return this->IsReady() && (!this->Payload() || !this->Payload()->GetFirst());
  }
};

}  // namespace game
