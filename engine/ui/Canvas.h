#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// The root of a UI tree. A canvas without a canvas above it is a root canvas: it fills the
// screen and its scaler sets the canvas size (see Screen). A nested canvas with overrideSorting
// draws its subtree, and takes touches, in the order of its sortingOrder instead of tree order.
class Canvas : public Component {
  ENGINE_COMPONENT("Canvas")
 public:
  Vec2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vec2 resolution) { referenceResolution_ = resolution; }
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }

  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  bool isRootCanvas() const;

  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  Vec2 referenceResolution_{870, 1547};
  float matchWidthOrHeight_ = 0;
  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
};

// A nested canvas that always overrides sorting: lifts its subtree above lower orders.
class SortOrderOverride : public Canvas {
  ENGINE_COMPONENT("SortOrderOverride")
 public:
  SortOrderOverride() { overrideSorting_ = true; }
};

}  // namespace engine::ui
