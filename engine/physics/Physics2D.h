#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {

class BoxCollider2D;

// Point queries over the colliders that are active in the hierarchy and enabled.
class Physics2D {
 public:
  // The top-most collider (the one drawn last in tree order) whose box holds the canvas point
  // and whose layer is in `layerMask`; null when none does.
  static BoxCollider2D* OverlapPoint(Vec2 worldPoint, std::uint32_t layerMask = layers::kAll);
  // Every such collider, top-most first.
  static std::vector<BoxCollider2D*> OverlapPointAll(Vec2 worldPoint, std::uint32_t layerMask = layers::kAll);

 private:
  friend class BoxCollider2D;
  static void Track(BoxCollider2D* collider);
  static void Untrack(BoxCollider2D* collider);
};

}  // namespace engine
