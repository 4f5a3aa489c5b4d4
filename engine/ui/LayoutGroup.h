#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const Padding&) const = default;
};

// Something the layout pass runs, parents before children (layout groups, size fitters).
class LayoutController : public Component {
 public:
  // Lays out again when anything it reads changed since the last time; true when it did.
  bool Relayout();
  // Lays out on the next pass even when nothing seems changed.
  void SetDirty() { dirty_ = true; }

 protected:
  // A digest of everything the layout reads; equal digests skip the work.
  virtual std::vector<float> Inputs() const = 0;
  virtual void Apply() = 0;

 private:
  std::vector<float> lastInputs_;
  bool dirty_ = true;
};

// Places its children (active ones that do not ignore layout) inside its rect.
class LayoutGroup : public LayoutController {
 public:
  const Padding& padding() const { return padding_; }
  void SetPadding(const Padding& padding) { padding_ = padding; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }

  // What the group asks of its own parent along an axis.
  virtual LayoutSizes Sizes(int axis) const = 0;

  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  std::vector<Object*> LaidOutChildren() const;
  // Left (axis 0) or top (axis 1) offset of content needing `requiredSpace` inside the padding.
  float StartOffset(int axis, float requiredSpace) const;
  // Puts a child at `position` from the left or top edge with `size` along one axis.
  static void PlaceChild(Object& child, int axis, float position, float size);
  static void PlaceChild(Object& child, int axis, float position);
  void AppendCommonInputs(std::vector<float>& inputs) const;

  Padding padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
};

}  // namespace engine::ui
