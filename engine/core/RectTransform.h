#pragma once

#include "engine/core/Math.h"

namespace engine {

class Object;

// Placement of a UI object inside its parent's rectangle: anchors (fractions of the parent's
// rectangle), pivot (fraction of its own), position of the pivot relative to the anchors, size
// added to the anchor box, scale and rotation about the pivot. Canvas units, y up.
class RectTransform {
 public:
  explicit RectTransform(Object& owner) : owner_(owner) {}
  RectTransform& operator=(const RectTransform& other);

  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  Vec2 pivot() const { return pivot_; }
  Vec2 anchoredPosition() const { return anchoredPosition_; }
  Vec2 sizeDelta() const { return sizeDelta_; }
  Vec3 localScale() const { return localScale_; }
  float rotation() const { return rotation_; }

  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 v);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetLocalScale(Vec3 v);
  void SetRotation(float degrees);
  // Sets the size along one axis, keeping the anchors (the size delta absorbs the difference).
  void SetSizeWithCurrentAnchors(int axis, float size);

  // Own rectangle in own local space (origin at the pivot).
  Rect rect() const;
  Vec2 size() const { return rect().size(); }
  // Local space → canvas space.
  const Affine2& LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  // The pivot in canvas space; setting it moves the anchored position.
  Vec2 position() const { return LocalToWorld().Apply({0, 0}); }
  void SetPosition(Vec2 world);
  // The four corners in canvas space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 corners[4]) const;
  Rect WorldBounds() const;
  Vec3 lossyScale() const;

  // The rectangle that objects without a parent lay out in: the canvas, in canvas units.
  static void SetScreenRect(const Rect& rect);
  static const Rect& ScreenRect() { return screenRect_; }

  // Any change anywhere invalidates every cached matrix; they are recomputed lazily.
  static void Invalidate() { ++version_; }

 private:
  Rect ParentRect() const;

  Object& owner_;
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100, 100};
  Vec3 localScale_{1, 1, 1};
  float rotation_ = 0;

  mutable unsigned long cachedVersion_ = 0;
  mutable unsigned long cachedRectVersion_ = 0;
  mutable Rect cachedRect_{};
  mutable Affine2 cachedLocalToWorld_{};
  static inline unsigned long version_ = 1;
  static inline Rect screenRect_{0, 0, 1080, 1920};
};

}  // namespace engine
