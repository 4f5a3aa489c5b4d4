#pragma once

#include <any>
#include <string>

#include "game/core/LoadingStepType.h"

namespace game {

// What the loading pipeline sees of a step. IsPending, IsReady and IsError may be asked only after Start.
class ILoadingStep {
 public:
  virtual ~ILoadingStep() = default;
  virtual std::string LoadingMessage() const = 0;
  virtual std::string ErrorMessage() const = 0;
  virtual bool IsPending() const = 0;
  virtual bool IsError() const = 0;
  virtual std::any PayloadObject() const = 0;
  virtual bool IsFired() const = 0;
  virtual void SetIsFired(bool fired) = 0;
  virtual bool IsReady() const = 0;
  virtual LoadingStepType Type() const = 0;
  virtual void Start() = 0;
};

}  // namespace game
