/*
 * Keeps a list of clips, two opacity fades among them from construction, and plays one of them on
 * its object. Play picks a clip by index and zeroes the clock; Update adds the frame's seconds,
 * poses through ApplyClip and ends a non-looping clip when its duration is reached. The index in
 * playing_ stays valid because clips are only replaced in place or appended.
 */
#include "engine/anim/Animation.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"

namespace engine {

Animation::Animation() { SetFadeDuration(kDefaultFadeDuration); }

void Animation::SetFadeDuration(float seconds) {
  AddClip(AnimationClip::Fade("FadeIn", 0, 1, seconds));
  AddClip(AnimationClip::Fade("FadeOut", 1, 0, seconds));
}

void Animation::AddClip(AnimationClip clip) {
  // Replacing in place keeps the other indices unchanged, so a clip that is playing carries on
  // with its new content and the same elapsed time.
  for (auto& existing : clips_) {
    if (existing.name == clip.name) {
      existing = std::move(clip);
      return;
    }
  }
  clips_.push_back(std::move(clip));
}

const AnimationClip* Animation::FindClip(const std::string& name) const {
  for (const auto& clip : clips_)
    if (clip.name == name) return &clip;
  return nullptr;
}

bool Animation::Play(const std::string& name) {
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name != name) continue;
    playing_ = static_cast<int>(i);
    elapsed_ = 0;
    if (object()) ApplyClip(clips_[i], 0, gameObject(), targets_);
    return true;
  }
  log::Warning("Animation on " + (object() ? object()->Path() : std::string("(detached)")) + ": no clip '" +
               name + "'");
  return false;
}

bool Animation::IsPlaying(const std::string& name) const {
  return playing_ >= 0 && clips_[playing_].name == name;
}

void Animation::Deserialize(const Json& json, TemplateContext& context) {
  // The fades are rebuilt before the clips are read, so a template clip named "FadeIn" or
  // "FadeOut" wins over the built-in one.
  if (json.contains("fadeDuration")) SetFadeDuration(fields::Float(json, "fadeDuration", kDefaultFadeDuration));
  if (const auto clips = json.find("clips"); clips != json.end() && clips->is_array()) {
    for (const Json& entry : *clips) {
      AnimationClip clip = AnimationClip::FromJson(entry, [&context](const std::string& message) {
        context.Warn("Animation: " + message);
      });
      if (clip.name.empty()) context.Warn("Animation: a clip without a name is skipped");
      else AddClip(std::move(clip));
    }
  }
  defaultClip_ = fields::String(json, "clip", defaultClip_);
  playAutomatically_ = fields::Bool(json, "playAutomatically", playAutomatically_);
  const std::string mode = fields::String(json, "updateMode", "normal");
  if (const auto parsed = ParseUpdateMode(mode)) updateMode_ = *parsed;
  else context.Warn("Animation: unknown updateMode '" + mode + "'");
}

void Animation::OnEnable() {
  if (playAutomatically_ && !defaultClip_.empty()) Play();
}

void Animation::Update() {
  if (playing_ < 0) return;
  const AnimationClip& clip = clips_[playing_];
  elapsed_ += AnimationDeltaTime(updateMode_);
  ApplyClip(clip, ClipTime(clip, elapsed_), gameObject(), targets_);
  // Tested after posing: ClipTime clamps to the duration, so the final pose is written before
  // playback ends, even when a long frame overshoots it.
  if (!clip.loop && elapsed_ >= clip.duration) playing_ = -1;
}

}  // namespace engine
