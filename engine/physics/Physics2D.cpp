/*
 * Finds the box colliders under a point. A static list of raw pointers holds the tracked colliders
 * and owns none of them, so each must be untracked before it is destroyed. A query filters that
 * list by activity, layer and box, then sorts the hits by their place in the object tree.
 * OverlapPoint runs the whole query and takes the first entry.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"

namespace engine {
namespace {

std::vector<BoxCollider2D*>& Colliders() {
  static std::vector<BoxCollider2D*> colliders;
  return colliders;
}

// Position in a depth-first walk of the roots: later means drawn later, so on top.
std::vector<int> TreeOrderKey(const Object& object, const std::vector<Object*>& roots) {
  // Sibling indexes are gathered from the object up to its root, then reversed so that the root's
  // position leads: child 2 of child 0 of root 1 gives {1, 0, 2}.
  std::vector<int> key;
  const Object* node = &object;
  for (; node->parent(); node = node->parent()) key.push_back(node->siblingIndex());
  const auto root = std::find(roots.begin(), roots.end(), node);
  key.push_back(static_cast<int>(root - roots.begin()));
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

void Physics2D::Track(BoxCollider2D* collider) { Colliders().push_back(collider); }

void Physics2D::Untrack(BoxCollider2D* collider) {
  auto& colliders = Colliders();
  colliders.erase(std::remove(colliders.begin(), colliders.end(), collider), colliders.end());
}

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vec2 worldPoint, std::uint32_t layerMask) {
  std::vector<BoxCollider2D*> hits;
  for (BoxCollider2D* collider : Colliders()) {
    if (!collider->isActiveAndEnabled() || collider->gameObject().IsDestroyPending()) continue;
    if (!layers::InMask(collider->layer(), layerMask)) continue;
    if (collider->ContainsWorldPoint(worldPoint)) hits.push_back(collider);
  }
  // The roots and keys are needed only to order two or more hits.
  if (hits.size() < 2) return hits;

  // Without a world the list is empty and every root gets index 0, so only sibling indexes decide.
  const std::vector<Object*> roots = World::Exists() ? World::Current().AllRoots() : std::vector<Object*>{};
  std::vector<std::pair<std::vector<int>, BoxCollider2D*>> ordered;
  ordered.reserve(hits.size());
  for (BoxCollider2D* hit : hits) ordered.emplace_back(TreeOrderKey(hit->gameObject(), roots), hit);
  // A descendant's key extends its ancestor's, so it sorts after it: children are on top.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < ordered.size(); ++i) hits[i] = ordered[i].second;
  return hits;
}

BoxCollider2D* Physics2D::OverlapPoint(Vec2 worldPoint, std::uint32_t layerMask) {
  const auto hits = OverlapPointAll(worldPoint, layerMask);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace engine
