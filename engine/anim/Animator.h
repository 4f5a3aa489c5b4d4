#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationTargets.h"
#include "engine/anim/AnimationUpdateMode.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

// A state machine of animation states (see AnimatorController for the template fields; the
// Animator adds "speed" and "updateMode": "normal" | "unscaledTime"). Each frame it advances the
// current state, takes the first transition whose conditions hold (transitions from any state
// first, then those of the current state, in their order) and poses the objects its tracks name.
// Enabling it starts the default state with the parameters at their defaults.
class Animator : public Component {
  ENGINE_COMPONENT("Animator")
 public:
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Parameters; a name the controller does not have, or of another type, is reported and ignored.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // Jumps to a state at a normalized time (0 its start, 1 its end), ending any transition, and
  // poses it at once.
  void Play(const std::string& stateName, float normalizedTime = 0);
  bool HasState(const std::string& stateName) const;

  // The state playing (during a transition: the one being left); "" before any state.
  std::string currentStateName() const;
  bool IsCurrentState(const std::string& stateName) const { return currentStateName() == stateName; }
  // Time in the current state over its duration; it keeps growing past 1 (a looping state's
  // second round is 1..2).
  float GetCurrentStateNormalizedTime() const;
  bool IsInTransition() const { return next_ >= 0; }
  std::string nextStateName() const;

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimationUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimationUpdateMode mode) { updateMode_ = mode; }

  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void OnDisable() override { running_ = false; }
  void Update() override;

 private:
  struct Snapshot {
    std::string path;
    AnimatedProperty property;
    PropertyValue value;
  };

  // The index of the parameter of that name and type; reported and -1 when there is none.
  int Slot(const std::string& name, AnimatorParameterType type) const;
  float Read(const std::string& name, AnimatorParameterType type) const;
  void ResetParameters();
  void Restart();
  // Takes the bases of `state`'s relative tracks before it becomes the current state.
  void EnterState(int state);
  void Advance(float seconds);
  bool TryTransitions(float previousNormalizedTime);
  bool ExitTimeReached(const AnimatorTransition& transition, float previous, float now) const;
  bool ConditionsHold(const AnimatorTransition& transition) const;
  void Begin(const AnimatorTransition& transition);
  void Pose();
  void PoseCrossFade();
  float Normalized(int state, float seconds) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> parameters_;
  bool running_ = false;  // between OnEnable and OnDisable
  float speed_ = 1;
  AnimationUpdateMode updateMode_ = AnimationUpdateMode::Normal;

  int current_ = -1;
  float currentSeconds_ = 0;
  int next_ = -1;
  float nextSeconds_ = 0;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;
  std::vector<Snapshot> fadeStart_;  // values at the start of a cross-fade the source does not drive
  AnimationTargets targets_;
};

}  // namespace engine
