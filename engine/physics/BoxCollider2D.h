#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A box on the object's rect for point queries: centred on the object's pivot plus `offset`,
// turned, scaled and moved with the object. Without an explicit size it follows the rect's size.
class BoxCollider2D : public Component {
  ENGINE_COMPONENT("BoxCollider2D")
 public:
  BoxCollider2D();
  ~BoxCollider2D() override;

  Vec2 size() const;
  void SetSize(Vec2 size) { size_ = size; }
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger) { isTrigger_ = isTrigger; }
  int layer() const { return layer_; }
  // Layers outside 0..31 are refused with a warning.
  void SetLayer(int layer);

  // Whether the canvas point lies inside the (possibly rotated) box, edges included.
  bool ContainsWorldPoint(Vec2 worldPoint) const;
  // A point of the collider's local space (origin at the pivot) in canvas space.
  Vec2 LocalToWorldPoint(Vec2 localPoint) const;

  void Deserialize(const Json& fields, TemplateContext& context) override;

 private:
  std::optional<Vec2> size_;
  Vec2 offset_{};
  bool isTrigger_ = false;
  int layer_ = 0;
};

}  // namespace engine
