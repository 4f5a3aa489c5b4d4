#pragma once

#include <any>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/core/ProcessingState.h"

namespace game {

class GameController;
engine::Component* CoroutineOwner();

// Runs a task on the game controller and keeps its state and result: the result is the last
// value the task yielded, taken as a T (a descriptor pointer, or a bool).
template <class T>
class CoroutineWithData : public std::enable_shared_from_this<CoroutineWithData<T>> {
 public:
  static std::shared_ptr<CoroutineWithData> Create(engine::Task target) {
    auto created = std::shared_ptr<CoroutineWithData>(new CoroutineWithData());
    created->target = std::make_shared<engine::Task>(std::move(target));
    created->owner = engine::Ref<engine::Component>(CoroutineOwner());
    if (engine::Component* runner = created->owner.Get()) {
      created->coroutine = runner->StartCoroutine(Run(created));
    }
    return created;
  }

  engine::TaskHandle coroutine;
  std::any current;
  T result{};
  std::shared_ptr<engine::Task> target;
  engine::Event<T> completed;
  engine::Ref<engine::Component> owner;
  ProcessingState state = ProcessingState::initial;

 private:
  CoroutineWithData() = default;

  // Holds its own CoroutineWithData alive for as long as the task runs.
  static engine::Task Run(std::shared_ptr<CoroutineWithData> self) {
    self->state = ProcessingState::pending;
    while (self->target->MoveNext()) {
      self->current = self->target->Current();
      co_yield self->current;
    }
    self->result = Convert(self->current);
    self->state = ProcessingState::complete;
    co_yield self->result;
    if (self->completed.HasSubscribers()) self->completed(self->result);
  }

  static T Convert(const std::any& value) {
    if (!value.has_value()) return T{};
    if constexpr (std::is_same_v<T, bool>) {
      if (const bool* flag = std::any_cast<bool>(&value)) return *flag;
      return true;  // any other value counts as a true object reference
    } else {
      if (const T* typed = std::any_cast<T>(&value)) return *typed;
      if (std::any_cast<std::nullptr_t>(&value)) return T{};
      throw std::runtime_error("CoroutineWithData: the task's last value has the wrong type");
    }
  }
};

}  // namespace game
