#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Json.h"

namespace engine {

enum class AnimatorParameterType { Trigger, Bool, Int, Float };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorState {
  std::string name;
  AnimationClip clip;
  float speed = 1;
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  int parameter = -1;  // index into the controller's parameters
  Mode mode = Mode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1: from any state
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  std::optional<float> exitTime;  // normalized time of the source state
  float duration = 0;             // seconds of cross-fade
  float offset = 0;               // normalized time the target state starts at
  bool canTransitionToSelf = false;
};

// The states, parameters and transitions of a state machine. Json form (the Animator's
// template fields):
//   "parameters": [{"name": "hide", "type": "trigger"}, {"name": "isLoop", "type": "bool", "default": false}],
//   "states": [{"name": "idle", "duration": 1, "loop": true, "speed": 1, "tracks": [...]}, ...],
//   "defaultState": "idle",
//   "transitions": [{"from": "idle" | "any", "to": "hidden", "exitTime": 0.9, "duration": 0.1,
//                    "offset": 0, "canTransitionToSelf": false,
//                    "conditions": [{"parameter": "hide"}, {"parameter": "n", "mode": "greater", "value": 2}]}]
// Condition modes: "if" (default), "ifNot", "greater", "less", "equals", "notEqual". A transition
// with neither conditions nor exit time leaves at the end of its state (exit time 1).
struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;

  static std::shared_ptr<const AnimatorController> FromJson(const Json& json, const AnimationClip::Warn& warn);
};

}  // namespace engine
