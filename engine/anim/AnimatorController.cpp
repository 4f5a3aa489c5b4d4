/*
 * Builds an animator's parameters, states and transitions from Json. Names are resolved to indices
 * while loading, so conditions and transitions hold plain positions in the controller's vectors.
 * That fixes the order of the load: parameters and states must be filled before the transitions
 * that look them up. A faulty entry is reported through the warn callback and dropped, and the
 * rest still loads.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include "engine/core/Templates.h"

namespace engine {
namespace {

std::optional<AnimatorParameterType> ParseParameterType(const std::string& name) {
  if (name == "trigger") return AnimatorParameterType::Trigger;
  if (name == "bool") return AnimatorParameterType::Bool;
  if (name == "int") return AnimatorParameterType::Int;
  if (name == "float") return AnimatorParameterType::Float;
  return std::nullopt;
}

std::optional<AnimatorCondition::Mode> ParseConditionMode(const std::string& name) {
  using Mode = AnimatorCondition::Mode;
  if (name == "if") return Mode::If;
  if (name == "ifNot") return Mode::IfNot;
  if (name == "greater") return Mode::Greater;
  if (name == "less") return Mode::Less;
  if (name == "equals") return Mode::Equals;
  if (name == "notEqual") return Mode::NotEqual;
  return std::nullopt;
}

void ParseParameters(const Json& json, AnimatorController& controller, const AnimationClip::Warn& warn) {
  for (const Json& entry : json) {
    AnimatorParameter parameter;
    parameter.name = fields::String(entry, "name");
    const std::string typeName = fields::String(entry, "type", "bool");
    const auto type = ParseParameterType(typeName);
    // The type falls back to "bool" when the entry has none, so only a missing name or an
    // unrecognised type drops the parameter.
    if (parameter.name.empty() || !type) {
      warn("parameter '" + parameter.name + "' of type '" + typeName + "' is skipped");
      continue;
    }
    parameter.type = *type;
    if (const auto value = entry.find("default"); value != entry.end()) {
      // All parameter types share one float, so true is stored as 1 and false as 0. A default of
      // another Json kind, such as a string, leaves the value at 0.
      if (value->is_boolean()) parameter.defaultValue = value->get<bool>() ? 1.0f : 0.0f;
      else if (value->is_number()) parameter.defaultValue = value->get<float>();
    }
    controller.parameters.push_back(parameter);
  }
}

std::optional<AnimatorCondition> ParseCondition(const Json& json, const AnimatorController& controller,
                                                const AnimationClip::Warn& warn) {
  const std::string name = fields::String(json, "parameter");
  AnimatorCondition condition;
  // The index is only valid for this controller, and its parameters must not be reordered
  // afterwards.
  condition.parameter = controller.FindParameter(name);
  if (condition.parameter < 0) {
    warn("a condition names the unknown parameter '" + name + "'");
    return std::nullopt;
  }
  const std::string modeName = fields::String(json, "mode", "if");
  const auto mode = ParseConditionMode(modeName);
  if (!mode) {
    warn("unknown condition mode '" + modeName + "' on parameter '" + name + "'");
    return std::nullopt;
  }
  condition.mode = *mode;
  condition.threshold = fields::Float(json, "value", 0);
  return condition;
}

void ParseTransitions(const Json& json, AnimatorController& controller, const AnimationClip::Warn& warn) {
  for (const Json& entry : json) {
    const std::string fromName = fields::String(entry, "from", "any");
    const std::string toName = fields::String(entry, "to");
    AnimatorTransition transition;
    // -1 stands for "any" here but is also FindState's answer for an unknown name, so the check
    // below tests the name as well. The word is matched before the lookup, so a state called "any"
    // cannot be named as a source.
    transition.from = fromName == "any" ? -1 : controller.FindState(fromName);
    transition.to = controller.FindState(toName);
    if ((fromName != "any" && transition.from < 0) || transition.to < 0) {
      warn("transition '" + fromName + "' -> '" + toName + "' names an unknown state");
      continue;
    }
    bool valid = true;
    if (const auto conditions = entry.find("conditions"); conditions != entry.end() && conditions->is_array()) {
      for (const Json& conditionJson : *conditions) {
        auto condition = ParseCondition(conditionJson, controller, warn);
        // The loop carries on after a bad condition so that every broken one gets its own warning.
        if (!condition) valid = false;
        else transition.conditions.push_back(*condition);
      }
    }
    // A transition missing one of its conditions would fire too early; leave it out.
    if (!valid) continue;
    // A written exit time is kept even beside conditions. Without one, a transition from "idle" to
    // "hidden" with no conditions gets 1, while the same transition with a condition keeps
    // exitTime empty.
    if (entry.contains("exitTime")) transition.exitTime = fields::Float(entry, "exitTime", 1);
    else if (transition.conditions.empty()) transition.exitTime = 1.0f;
    // A negative duration becomes 0, so -0.5 means no cross-fade time.
    transition.duration = std::max(0.0f, fields::Float(entry, "duration", 0));
    transition.offset = fields::Float(entry, "offset", 0);
    transition.canTransitionToSelf = fields::Bool(entry, "canTransitionToSelf", false);
    controller.transitions.push_back(std::move(transition));
  }
}

}  // namespace

// Linear search that gives the first match, or -1 if there is none.
int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

// Json without any of these sections yields an empty controller, not null. The object is changed
// only while it is built here and is handed out as const.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const Json& json,
                                                                       const AnimationClip::Warn& warn) {
  auto controller = std::make_shared<AnimatorController>();
  if (const auto parameters = json.find("parameters"); parameters != json.end() && parameters->is_array())
    ParseParameters(*parameters, *controller, warn);
  if (const auto states = json.find("states"); states != json.end() && states->is_array()) {
    for (const Json& entry : *states) {
      AnimatorState state;
      // The clip is read from the same Json entry as the state, and the state takes its name from
      // the clip.
      state.clip = AnimationClip::FromJson(entry, warn);
      state.name = state.clip.name;
      state.speed = fields::Float(entry, "speed", 1);
      // Checked before the push, so state names stay unique and the first one wins. Skipped
      // entries take no index: if the second of three is dropped, the third becomes state 1.
      if (state.name.empty() || controller->FindState(state.name) >= 0) {
        warn("a state without a name or with a repeated name '" + state.name + "' is skipped");
        continue;
      }
      controller->states.push_back(std::move(state));
    }
  }
  // An absent or unknown default leaves defaultState at 0, the first state that was kept.
  if (const std::string defaultName = fields::String(json, "defaultState"); !defaultName.empty()) {
    const int index = controller->FindState(defaultName);
    if (index < 0) warn("default state '" + defaultName + "' does not exist");
    else controller->defaultState = index;
  }
  if (const auto transitions = json.find("transitions"); transitions != json.end() && transitions->is_array())
    ParseTransitions(*transitions, *controller, warn);
  return controller;
}

}  // namespace engine
