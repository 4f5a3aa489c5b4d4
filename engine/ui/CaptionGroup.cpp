/*
 * Gives matching captions of sibling children one common text size. Inputs() condenses the screen
 * scale and the labels' boxes, texts and smallest sizes into numbers; Apply() measures each label
 * from its own largest size, then caps them all by the smallest result. Both gather the labels
 * afresh through Labels(), while members_ carries the uncapped sizes from one pass to the next.
 */
#include "engine/ui/CaptionGroup.h"

#include <algorithm>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine::ui {

std::vector<Text*> CaptionGroup::Labels(const std::string& path) const {
  std::vector<Text*> labels;
  for (const auto& child : gameObject().children()) {
    if (!child->activeSelf() || child->IsDestroyPending()) continue;
    // An empty path stands for the child itself.
    Object* holder = path.empty() ? child.get() : child->Find(path);
    Text* label = holder && holder->activeSelf() ? holder->GetComponent<Text>() : nullptr;
    if (label && label->enabled() && label->bestFit()) labels.push_back(label);
  }
  return labels;
}

// Apply() overwrites a label's maxSize(), so the value found at first sight is kept: measuring
// from the capped one could never let the size grow back.
int CaptionGroup::Largest(Text& label) {
  for (const Member& member : members_) {
    if (member.label.Get() == &label) return member.largest;
  }
  std::erase_if(members_, [](const Member& member) { return !member.label; });
  members_.push_back({Ref<Text>(&label), label.maxSize()});
  return label.maxSize();
}

std::vector<float> CaptionGroup::Inputs() const {
  std::vector<float> inputs{Screen::Scale()};
  for (const std::string& path : captions_) {
    const std::vector<Text*> labels = Labels(path);
    inputs.push_back(static_cast<float>(labels.size()));
    for (const Text* label : labels) {
      const Vec2 box = label->rect().rect().size();
      const size_t digest = std::hash<std::string>{}(label->text());
      // Split so that every bit survives the float: 24 bits each are exact.
      inputs.insert(inputs.end(), {box.x, box.y, static_cast<float>(digest & 0xFFFFFF),
                                   static_cast<float>((digest >> 24) & 0xFFFFFF), static_cast<float>(label->minSize())});
    }
  }
  return inputs;
}

void CaptionGroup::Apply() {
  shared_.assign(captions_.size(), 0);
  for (size_t index = 0; index < captions_.size(); ++index) {
    const std::vector<Text*> labels = Labels(captions_[index]);
    if (labels.empty()) continue;
    int shared = 0;
    for (Text* label : labels) {
      const int fitted = label->FittedSize(Largest(*label));
      shared = shared == 0 ? fitted : std::min(shared, fitted);
    }
    for (Text* label : labels) {
      // Fits of 32 and 18 cap both labels at 18; a label whose minimum is 20 gets 20, unless its
      // own largest is lower.
      label->SetBestFitSizes(label->minSize(), std::min(Largest(*label), std::max(shared, label->minSize())));
    }
    shared_[index] = shared;
  }
}

void CaptionGroup::Deserialize(const Json& json, TemplateContext& context) {
  // A missing or malformed list keeps the current paths; an empty one clears them.
  if (!json.contains("captions")) return;
  const Json& list = json["captions"];
  if (!list.is_array()) {
    context.Warn("CaptionGroup: captions is not a list of paths");
    return;
  }
  captions_.clear();
  for (const Json& path : list) {
    if (path.is_string()) captions_.push_back(path.get<std::string>());
  }
}

}  // namespace engine::ui
