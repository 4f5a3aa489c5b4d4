/*
 * Runs a state machine over animation clips and writes the resulting property values to objects.
 * Each Update turns clock time into a call of Advance, which either moves a running cross-fade on
 * or lets the current state look for a transition, and then Pose writes the outcome. The state
 * numbers current_ and next_ index into controller_ and are dropped when it is replaced; next_ at
 * -1 means no cross-fade. EnterState reads the state being left, so it has to run before current_
 * and currentSeconds_ are overwritten.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace engine {
namespace {

const char* TypeLabel(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger: return "trigger";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
  }
  return "?";
}

// Returns the first match, or null when the clip does not drive that property. The pointer leads
// into the clip's own track list and is good only as long as that list is.
const AnimationTrack* FindTrack(const AnimationClip& clip, const std::string& path, AnimatedProperty property) {
  for (const auto& track : clip.tracks)
    if (track.property == property && track.path == path) return &track;
  return nullptr;
}

}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  ResetParameters();
  // State numbers mean nothing in another controller, so they go even while disabled; Advance then
  // does nothing until a state is entered.
  current_ = -1;
  next_ = -1;
  if (running_) Restart();
}

// The result indexes both controller_->parameters and parameters_, which ResetParameters fills in
// the same order.
int Animator::Slot(const std::string& name, AnimatorParameterType type) const {
  const int index = controller_ ? controller_->FindParameter(name) : -1;
  const std::string where = object() ? object()->Path() : std::string("(detached)");
  if (index < 0) {
    log::Warning("Animator on " + where + ": parameter '" + name + "' does not exist");
    return -1;
  }
  if (controller_->parameters[index].type != type) {
    log::Warning("Animator on " + where + ": parameter '" + name + "' is a " +
                 TypeLabel(controller_->parameters[index].type) + ", not a " + TypeLabel(type));
    return -1;
  }
  return index;
}

float Animator::Read(const std::string& name, AnimatorParameterType type) const {
  const int slot = Slot(name, type);
  return slot >= 0 ? parameters_[slot] : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
  if (const int slot = Slot(name, AnimatorParameterType::Trigger); slot >= 0) parameters_[slot] = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (const int slot = Slot(name, AnimatorParameterType::Trigger); slot >= 0) parameters_[slot] = 0;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (const int slot = Slot(name, AnimatorParameterType::Bool); slot >= 0) parameters_[slot] = value ? 1.0f : 0.0f;
}
// Kept as a float like the other types, so whole numbers are exact up to 16777216 in magnitude.
void Animator::SetInteger(const std::string& name, int value) {
  if (const int slot = Slot(name, AnimatorParameterType::Int); slot >= 0) parameters_[slot] = static_cast<float>(value);
}
void Animator::SetFloat(const std::string& name, float value) {
  if (const int slot = Slot(name, AnimatorParameterType::Float); slot >= 0) parameters_[slot] = value;
}
bool Animator::GetBool(const std::string& name) const { return Read(name, AnimatorParameterType::Bool) != 0; }
int Animator::GetInteger(const std::string& name) const {
  return static_cast<int>(std::lround(Read(name, AnimatorParameterType::Int)));
}
float Animator::GetFloat(const std::string& name) const { return Read(name, AnimatorParameterType::Float); }

bool Animator::HasParameter(const std::string& name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

bool Animator::HasState(const std::string& stateName) const {
  return controller_ && controller_->FindState(stateName) >= 0;
}

// An unknown name leaves the playing state untouched. Without an object only the state and its
// time are recorded: no bases are taken and nothing is posed.
void Animator::Play(const std::string& stateName, float normalizedTime) {
  const int state = controller_ ? controller_->FindState(stateName) : -1;
  if (state < 0) {
    log::Warning("Animator on " + (object() ? object()->Path() : std::string("(detached)")) + ": state '" +
                 stateName + "' could not be found");
    return;
  }
  if (object()) EnterState(state);
  current_ = state;
  // A normalized time of 0.5 in a 2 second clip becomes 1 second.
  currentSeconds_ = normalizedTime * controller_->states[state].clip.duration;
  next_ = -1;
  fadeStart_.clear();
  if (object()) Pose();
}

std::string Animator::currentStateName() const {
  return current_ >= 0 ? controller_->states[current_].name : std::string();
}

std::string Animator::nextStateName() const {
  return next_ >= 0 ? controller_->states[next_].name : std::string();
}

float Animator::GetCurrentStateNormalizedTime() const {
  return current_ >= 0 ? Normalized(current_, currentSeconds_) : 0.0f;
}

// The result is not wrapped: 3 seconds into a 2 second clip gives 1.5, and ExitTimeReached needs
// that to tell the rounds of a looping state apart.
float Animator::Normalized(int state, float seconds) const {
  return seconds / controller_->states[state].clip.duration;
}

// A missing speed keeps the present one, and an unknown mode only warns and leaves updateMode_ as
// it was.
void Animator::Deserialize(const Json& json, TemplateContext& context) {
  speed_ = fields::Float(json, "speed", speed_);
  const std::string mode = fields::String(json, "updateMode", "normal");
  if (const auto parsed = ParseUpdateMode(mode)) updateMode_ = *parsed;
  else context.Warn("Animator: unknown updateMode '" + mode + "'");
  SetController(AnimatorController::FromJson(json, [&context](const std::string& message) {
    context.Warn("Animator: " + message);
  }));
}

void Animator::OnEnable() {
  running_ = true;
  Restart();
}

// The Animator's speed multiplies with each state's own: a 0.1 second frame at speed 2 moves a
// state of speed 0.5 on by 0.1 seconds.
void Animator::Update() { Advance(AnimationDeltaTime(updateMode_) * speed_); }

void Animator::ResetParameters() {
  parameters_.clear();
  if (!controller_) return;
  for (const auto& parameter : controller_->parameters) parameters_.push_back(parameter.defaultValue);
}

void Animator::Restart() {
  ResetParameters();
  next_ = -1;
  fadeStart_.clear();
  // With no current state EnterState has no clip to subtract, so relative tracks start from the
  // properties as they now stand.
  current_ = -1;
  const int first = controller_ && !controller_->states.empty() ? controller_->defaultState : -1;
  if (first >= 0) EnterState(first);
  current_ = first;
  currentSeconds_ = 0;
  if (current_ >= 0) Pose();
}

void Animator::Advance(float seconds) {
  if (current_ < 0) return;
  const auto& states = controller_->states;
  // No transition is tried during a cross-fade, not even one from any state; a trigger set
  // meanwhile waits until the fade is over.
  if (IsInTransition()) {
    currentSeconds_ += seconds * states[current_].speed;
    nextSeconds_ += seconds * states[next_].speed;
    // The fade's length follows the Animator's speed but neither state's speed.
    fadeElapsed_ += seconds;
    if (fadeElapsed_ >= fadeDuration_) {
      current_ = next_;
      // The target keeps the time it gathered while fading: started at 0.5 seconds, it goes on
      // from 0.6 after a 0.1 second fade at speed 1.
      currentSeconds_ = nextSeconds_;
      next_ = -1;
      fadeStart_.clear();
    }
  } else {
    // Taken before the time moves on, so that TryTransitions can tell which exit points this step
    // crossed.
    const float previous = Normalized(current_, currentSeconds_);
    currentSeconds_ += seconds * states[current_].speed;
    TryTransitions(previous);
  }
  Pose();
}

// Takes at most one transition per call, the first that passes every check, so the order in the
// controller decides between several that could leave.
bool Animator::TryTransitions(float previousNormalizedTime) {
  const float now = Normalized(current_, currentSeconds_);
  // Transitions from any state come first, as they usually interrupt (a "hide" from anywhere).
  for (const bool fromAny : {true, false}) {
    for (const auto& transition : controller_->transitions) {
      if (fromAny != (transition.from < 0)) continue;
      if (!fromAny && transition.from != current_) continue;
      // Without this check a transition from any state would restart its own target for as long as
      // its conditions hold.
      if (fromAny && transition.to == current_ && !transition.canTransitionToSelf) continue;
      if (transition.exitTime && !ExitTimeReached(transition, previousNormalizedTime, now)) continue;
      if (!ConditionsHold(transition)) continue;
      // Triggers are used up only by the transition that is taken; one that fails a check leaves
      // them set for a later step.
      for (const auto& condition : transition.conditions)
        if (controller_->parameters[condition.parameter].type == AnimatorParameterType::Trigger)
          parameters_[condition.parameter] = 0;
      Begin(transition);
      return true;
    }
  }
  return false;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, float previous, float now) const {
  const float exit = *transition.exitTime;
  // Here the exit stays reached once passed, so a condition that comes true later can still leave
  // the state.
  if (!controller_->states[current_].clip.loop || exit >= 1) return now >= exit;
  // A looping state offers an exit below 1 once per round: the first such point after `previous`.
  const float round = std::max(0.0f, std::floor(previous - exit) + 1);
  // With an exit of 0.9, going from 0.85 to 0.95 gives round 0 and passes; from 0.95 the next exit
  // is 1.9. If the conditions fail at that step, the state waits for the next round.
  return now >= exit + round;
}

// All conditions must hold, and an empty list does, which leaves the decision to the exit time.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  using Mode = AnimatorCondition::Mode;
  for (const auto& condition : transition.conditions) {
    const float value = parameters_[condition.parameter];
    bool holds = false;
    switch (condition.mode) {
      case Mode::If: holds = value != 0; break;
      case Mode::IfNot: holds = value == 0; break;
      case Mode::Greater: holds = value > condition.threshold; break;
      case Mode::Less: holds = value < condition.threshold; break;
      case Mode::Equals: holds = value == condition.threshold; break;
      case Mode::NotEqual: holds = value != condition.threshold; break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::Begin(const AnimatorTransition& transition) {
  const float startSeconds = transition.offset * controller_->states[transition.to].clip.duration;
  // Without a fade the switch is complete here, and the Pose at the end of Advance already shows
  // the new state.
  if (transition.duration <= 0) {
    EnterState(transition.to);
    current_ = transition.to;
    currentSeconds_ = startSeconds;
    return;
  }
  next_ = transition.to;
  nextSeconds_ = startSeconds;
  fadeElapsed_ = 0;
  fadeDuration_ = transition.duration;
  fadeStart_.clear();
  // Properties that only the target drives have no source track to blend from, so their present
  // values are recorded. This runs before the step's Pose, so they are the values the previous one
  // left.
  const AnimationClip& from = controller_->states[current_].clip;
  for (const auto& track : controller_->states[next_].clip.tracks) {
    if (FindTrack(from, track.path, track.property)) continue;
    if (Object* target = targets_.Resolve(gameObject(), track.path))
      fadeStart_.push_back({track.path, track.property, ReadProperty(*target, track.property)});
  }
}

void Animator::EnterState(int state) {
  // A transition under way is cut short where it stands; its target's offsets are not subtracted.
  const AnimationClip* leaving = current_ >= 0 && !IsInTransition() ? &controller_->states[current_].clip : nullptr;
  targets_.BeginClip(controller_->states[state].clip, gameObject(), leaving,
                     leaving ? ClipTime(*leaving, currentSeconds_) : 0);
}

// Needs a valid current_; the callers check or set it first.
void Animator::Pose() {
  if (IsInTransition()) {
    PoseCrossFade();
    return;
  }
  const AnimationClip& clip = controller_->states[current_].clip;
  ApplyClip(clip, ClipTime(clip, currentSeconds_), gameObject(), targets_);
}

// Blends each property by who drives it: both states, the old one alone, or the new one alone
// through fadeStart_.
void Animator::PoseCrossFade() {
  const AnimationClip& from = controller_->states[current_].clip;
  const AnimationClip& to = controller_->states[next_].clip;
  const float fromTime = ClipTime(from, currentSeconds_);
  const float toTime = ClipTime(to, nextSeconds_);
  // Begin sets next_ only for a duration above 0, so the division is defined. The step that begins
  // a fade has weight 0 and still shows the source.
  const float weight = Clamp01(fadeElapsed_ / fadeDuration_);
  for (const auto& track : from.tracks) {
    Object* target = targets_.Resolve(gameObject(), track.path);
    if (!target) continue;
    // With a source value of 10, a target value of 30 and a weight of 0.25, the property becomes
    // 15.
    const PropertyValue start = SampleOn(track, fromTime, *target, targets_);
    const AnimationTrack* incoming = FindTrack(to, track.path, track.property);
    // A property only the old state drives stays where that state has it.
    WriteProperty(*target, track.property,
                  incoming ? LerpValue(start, SampleOn(*incoming, toTime, *target, targets_), weight) : start);
  }
  for (const auto& snapshot : fadeStart_) {
    Object* target = targets_.Resolve(gameObject(), snapshot.path);
    const AnimationTrack* incoming = FindTrack(to, snapshot.path, snapshot.property);
    if (target && incoming)
      WriteProperty(*target, snapshot.property,
                    LerpValue(snapshot.value, SampleOn(*incoming, toTime, *target, targets_), weight));
  }
}

}  // namespace engine
