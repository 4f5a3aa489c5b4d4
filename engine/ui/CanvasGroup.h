#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Group opacity and input switches for a subtree: alpha multiplies every graphic below,
// interactable false disables the buttons below, blocksRaycasts false lets touches through.
class CanvasGroup : public Component {
  ENGINE_COMPONENT("CanvasGroup")
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  // Stops the groups above from affecting this subtree.
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  void Deserialize(const Json& fields, TemplateContext& context) override;

  // False when an enabled group on `object` or above turns interaction off.
  static bool AllowsInteraction(const Object& object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
