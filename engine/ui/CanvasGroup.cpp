/*
 * Stores a group's opacity and input switches and answers, by walking up the tree, whether an
 * object may be interacted with.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Templates.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }

void CanvasGroup::Deserialize(const Json& json, TemplateContext&) {
  SetAlpha(fields::Float(json, "alpha", alpha_));
  interactable_ = fields::Bool(json, "interactable", interactable_);
  blocksRaycasts_ = fields::Bool(json, "blocksRaycasts", blocksRaycasts_);
  ignoreParentGroups_ = fields::Bool(json, "ignoreParentGroups", ignoreParentGroups_);
}

bool CanvasGroup::AllowsInteraction(const Object& object) {
  for (const Object* node = &object; node; node = node->parent()) {
    for (CanvasGroup* group : node->GetComponents<CanvasGroup>()) {
      if (!group->enabled()) continue;
      // This test comes before ignoreParentGroups: a group that is switched off blocks its subtree
      // even if it ignores the groups above.
      if (!group->interactable_) return false;
      if (group->ignoreParentGroups_) return true;
    }
  }
  return true;
}

}  // namespace engine::ui
