#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in one column (vertical) or row (horizontal), optionally sized by the group.
class LinearLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  // The group sets the children's widths / heights from their layout sizes.
  bool childControlWidth() const { return childControl_[0]; }
  bool childControlHeight() const { return childControl_[1]; }
  void SetChildControlWidth(bool value) { childControl_[0] = value; }
  void SetChildControlHeight(bool value) { childControl_[1] = value; }
  // Children share the spare room as if each were flexible.
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandWidth(bool value) { forceExpand_[0] = value; }
  void SetChildForceExpandHeight(bool value) { forceExpand_[1] = value; }

  LayoutSizes Sizes(int axis) const override;
  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}
  std::vector<float> Inputs() const override;
  void Apply() override;

 private:
  LayoutSizes ChildSizes(const Object& child, int axis) const;
  void SetChildrenAlongAxis(int axis, const std::vector<Object*>& children) const;

  bool vertical_;
  float spacing_ = 0;
  bool childControl_[2] = {true, true};
  bool forceExpand_[2] = {true, true};
};

class VerticalLayoutGroup : public LinearLayoutGroup {
  ENGINE_COMPONENT("VerticalLayoutGroup")
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
  ENGINE_COMPONENT("HorizontalLayoutGroup")
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace engine::ui
