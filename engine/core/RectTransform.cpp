/*
 * Works out each object's rectangle and its transform to world space from anchors, pivot, size,
 * scale and rotation. Both results are computed on demand, climbing through the parents, and are
 * cached together with the version they were made for. Setters call Invalidate so that these
 * caches are not reused.
 */
#include "engine/core/RectTransform.h"

#include <cmath>

#include "engine/core/Object.h"

namespace engine {

// Copies the layout settings only; the owner and screenRect_ stay as they are.
RectTransform& RectTransform::operator=(const RectTransform& other) {
  anchorMin_ = other.anchorMin_;
  anchorMax_ = other.anchorMax_;
  pivot_ = other.pivot_;
  anchoredPosition_ = other.anchoredPosition_;
  sizeDelta_ = other.sizeDelta_;
  localScale_ = other.localScale_;
  rotation_ = other.rotation_;
  Invalidate();
  return *this;
}

void RectTransform::SetAnchorMin(Vec2 v) { anchorMin_ = v; Invalidate(); }
void RectTransform::SetAnchorMax(Vec2 v) { anchorMax_ = v; Invalidate(); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; Invalidate(); }
void RectTransform::SetPivot(Vec2 v) { pivot_ = v; Invalidate(); }
void RectTransform::SetAnchoredPosition(Vec2 v) {
  // Writing the same value again returns early, which keeps the cached results usable.
  if (anchoredPosition_ == v) return;
  anchoredPosition_ = v;
  Invalidate();
}
void RectTransform::SetSizeDelta(Vec2 v) {
  if (sizeDelta_ == v) return;
  sizeDelta_ = v;
  Invalidate();
}
void RectTransform::SetLocalScale(Vec3 v) {
  if (localScale_ == v) return;
  localScale_ = v;
  Invalidate();
}
void RectTransform::SetRotation(float degrees) {
  if (rotation_ == degrees) return;
  rotation_ = degrees;
  Invalidate();
}
void RectTransform::SetScreenRect(const Rect& rect) {
  if (screenRect_ == rect) return;
  screenRect_ = rect;
  Invalidate();
}

// Solves the size formula in rect() for sizeDelta_. With a parent 800 wide, anchors at 0.25 and
// 0.75 and a wanted width of 500, the delta is 500 - 400 = 100. Axis 0 is the width, any other
// value the height.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Rect parent = ParentRect();
  if (axis == 0) {
    sizeDelta_.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
  }
  Invalidate();
}

Rect RectTransform::ParentRect() const {
  // A scene root has no visible parent, so it is laid out against screenRect_.
  if (Object* parent = owner_.parent()) return parent->rect().rect();
  return screenRect_;
}

Rect RectTransform::rect() const {
  if (cachedRectVersion_ == version_) return cachedRect_;
  const Rect parent = ParentRect();
  const float width = parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
  const float height = parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
  // The rectangle is in the object's own space with the pivot at the origin: a width of 100 and a
  // pivot of 0.5 give x = -50.
  cachedRect_ = {-pivot_.x * width, -pivot_.y * height, width, height};
  cachedRectVersion_ = version_;
  return cachedRect_;
}

const Affine2& RectTransform::LocalToWorld() const {
  if (cachedVersion_ == version_) return cachedLocalToWorld_;
  const Rect parent = ParentRect();
  // The anchor reference point: where the pivot sits when the anchored position is zero.
  const Vec2 anchorLow{parent.x + parent.width * anchorMin_.x, parent.y + parent.height * anchorMin_.y};
  const Vec2 anchorHigh{parent.x + parent.width * anchorMax_.x, parent.y + parent.height * anchorMax_.y};
  // For a parent from -400 to 400, anchors 0 and 1 and a pivot of 0.5, the reference x is 0.
  const Vec2 reference{Lerp(anchorLow.x, anchorHigh.x, pivot_.x), Lerp(anchorLow.y, anchorHigh.y, pivot_.y)};
  const Affine2 local = Affine2::TRS(reference + anchoredPosition_, rotation_, {localScale_.x, localScale_.y});
  Object* parentObject = owner_.parent();
  const Affine2 parentMatrix = parentObject ? parentObject->rect().LocalToWorld() : Affine2{};
  // The local transform runs first and leads into the parent's space, where ParentRect() was also
  // measured.
  cachedLocalToWorld_ = parentMatrix * local;
  cachedVersion_ = version_;
  return cachedLocalToWorld_;
}

void RectTransform::SetPosition(Vec2 world) {
  const Vec2 current = position();
  Object* parentObject = owner_.parent();
  const Affine2 parentInverse = parentObject ? parentObject->rect().WorldToLocal() : Affine2{};
  // The offset is a direction, so the parent's translation must stay out of it. Under a parent
  // scaled by 2, a world move of 10 changes the anchored position by 5.
  const Vec2 delta = parentInverse.ApplyVector(world - current);
  SetAnchoredPosition(anchoredPosition_ + delta);
}

void RectTransform::GetWorldCorners(Vec2 corners[4]) const {
  const Rect r = rect();
  const Affine2& m = LocalToWorld();
  // The corners go round the rectangle from the lowest x and y, along the y side first, in local
  // axes before rotation.
  corners[0] = m.Apply({r.x, r.y});
  corners[1] = m.Apply({r.x, r.y + r.height});
  corners[2] = m.Apply({r.x + r.width, r.y + r.height});
  corners[3] = m.Apply({r.x + r.width, r.y});
}

// The result is axis-aligned, so a rotated rectangle gets a larger box: a square of 100 turned by
// 45 degrees needs about 141 each way.
Rect RectTransform::WorldBounds() const {
  Vec2 corners[4];
  GetWorldCorners(corners);
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::fmin(lo.x, c.x), std::fmin(lo.y, c.y)};
    hi = {std::fmax(hi.x, c.x), std::fmax(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec3 RectTransform::lossyScale() const {
  const Affine2& m = LocalToWorld();
  // The lengths of the matrix columns carry no sign, so mirroring is lost: a scale of -2 reads as
  // 2. The z value is this object's own and ignores the parents.
  return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d), localScale_.z};
}

}  // namespace engine
