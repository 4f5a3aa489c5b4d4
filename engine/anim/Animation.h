#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationTargets.h"
#include "engine/anim/AnimationUpdateMode.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one named clip at a time. "FadeIn" (opacity 0 → 1) and "FadeOut" (1 → 0) are built in;
// template fields: "clips": [clip, ...] (AnimationClip's Json form; a clip of a built-in name
// replaces it), "clip" (played by Play() and on enable when "playAutomatically"),
// "fadeDuration" (seconds of the built-in fades), "updateMode": "normal" | "unscaledTime".
class Animation : public Component {
  ENGINE_COMPONENT("Animation")
 public:
  static constexpr float kDefaultFadeDuration = 0.25f;

  Animation();

  // Adds a clip, replacing one of the same name.
  void AddClip(AnimationClip clip);
  bool HasClip(const std::string& name) const { return FindClip(name) != nullptr; }
  const AnimationClip* FindClip(const std::string& name) const;

  // Starts a clip from its beginning, stopping the one playing, and poses its first frame at
  // once. False (and a warning) when there is no such clip.
  bool Play(const std::string& name);
  bool Play() { return Play(defaultClip_); }
  void Stop() { playing_ = -1; }
  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(const std::string& name) const;

  const std::string& defaultClip() const { return defaultClip_; }
  void SetDefaultClip(std::string name) { defaultClip_ = std::move(name); }
  bool playAutomatically() const { return playAutomatically_; }
  void SetPlayAutomatically(bool play) { playAutomatically_ = play; }
  AnimationUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimationUpdateMode mode) { updateMode_ = mode; }

  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void SetFadeDuration(float seconds);

  std::vector<AnimationClip> clips_;
  std::string defaultClip_;
  bool playAutomatically_ = false;
  AnimationUpdateMode updateMode_ = AnimationUpdateMode::Normal;
  int playing_ = -1;
  float elapsed_ = 0;
  AnimationTargets targets_;
};

}  // namespace engine
