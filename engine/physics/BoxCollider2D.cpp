/*
 * Models a box in its object's local space and tests world points against it. The box takes size_
 * once that is set, else the size of the object's rect, read afresh on each call. The constructor
 * and destructor pair Physics2D's Track() and Untrack().
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

namespace engine {

BoxCollider2D::BoxCollider2D() { Physics2D::Track(this); }

BoxCollider2D::~BoxCollider2D() { Physics2D::Untrack(this); }

Vec2 BoxCollider2D::size() const {
  if (size_) return *size_;
  return object() ? rect().size() : Vec2{};
}

void BoxCollider2D::SetLayer(int layer) {
  if (layer < 0 || layer >= layers::kCount) {
    log::Warning("BoxCollider2D: layer " + std::to_string(layer) + " is outside 0..31" +
                 (object() ? " on " + object()->Path() : std::string()));
    return;
  }
  layer_ = layer;
}

bool BoxCollider2D::ContainsWorldPoint(Vec2 worldPoint) const {
  if (!object()) return false;
  const Affine2& toWorld = rect().LocalToWorld();
  // A box squashed to nothing by a zero scale holds no point.
  if (std::fabs(toWorld.Determinant()) < 1e-12f) return false;
  // The offset is taken off in local space, so it turns and scales with the object. Size (4, 2)
  // with offset (1, 0) accepts local x from -1 to 3, edges included.
  const Vec2 local = toWorld.Inverse().Apply(worldPoint) - offset_;
  const Vec2 half = size() * 0.5f;
  return std::fabs(local.x) <= std::fabs(half.x) && std::fabs(local.y) <= std::fabs(half.y);
}

Vec2 BoxCollider2D::LocalToWorldPoint(Vec2 localPoint) const {
  return object() ? rect().LocalToWorld().Apply(localPoint) : localPoint;
}

void BoxCollider2D::Deserialize(const Json& json, TemplateContext& context) {
  if (json.contains("size")) size_ = fields::Vector2(json, "size", {});
  offset_ = fields::Vector2(json, "offset", offset_);
  isTrigger_ = fields::Bool(json, "isTrigger", isTrigger_);
  // Goes through SetLayer() so that a number out of range is logged and the old layer kept.
  if (json.contains("layer")) SetLayer(fields::Int(json, "layer", layer_));
}

}  // namespace engine
