/*
 * Derives the canvas from the window size, the aspect and the reference resolution, and converts
 * points between the two spaces. Each setter stores its input and runs Recompute, which works out
 * viewport, scale and canvas size in that order. The conversions only read those results, which
 * are static and so shared by all callers.
 */
#include "engine/ui/Screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"

namespace engine::ui {

void Screen::SetWindowSize(int widthPixels, int heightPixels) {
  // At least one pixel each way keeps the divisions and logarithms in Recompute finite.
  window_ = {static_cast<float>(std::max(1, widthPixels)), static_cast<float>(std::max(1, heightPixels))};
  Recompute();
}

void Screen::SetAspect(float widthOverHeight) {
  aspect_ = std::max(0.0f, widthOverHeight);
  Recompute();
}

void Screen::SetReference(Vec2 referenceResolution, float matchWidthOrHeight) {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return;
  if (reference_ == referenceResolution && match_ == matchWidthOrHeight) return;
  reference_ = referenceResolution;
  match_ = Clamp01(matchWidthOrHeight);
  Recompute();
}

void Screen::Recompute() {
  viewport_ = {0, 0, window_.x, window_.y};
  if (aspect_ > 0) {
    if (window_.x / window_.y > aspect_) {
      // Window too wide: bars left and right. A 1920x1080 window with aspect 0.5 gets a viewport
      // 540 wide at x 690.
      viewport_.width = window_.y * aspect_;
      viewport_.x = (window_.x - viewport_.width) / 2;
    } else {
      viewport_.height = window_.x / aspect_;
      viewport_.y = (window_.y - viewport_.height) / 2;
    }
  }
  // Matching in log space keeps the canvas between the two scales the way the eye expects.
  const float logWidth = std::log2(viewport_.width / reference_.x);
  const float logHeight = std::log2(viewport_.height / reference_.y);
  // Width and height ratios of 2 and 0.5 matched at 0.5 give scale 1, where a plain average would
  // give 1.25.
  scale_ = std::exp2(Lerp(logWidth, logHeight, match_));
  canvas_ = {viewport_.width / scale_, viewport_.height / scale_};
  RectTransform::SetScreenRect({0, 0, canvas_.x, canvas_.y});
}

Vec2 Screen::ToScreen(Vec2 canvasPoint) {
  return {viewport_.x + canvasPoint.x * scale_, viewport_.y + (canvas_.y - canvasPoint.y) * scale_};
}

Vec2 Screen::ToCanvas(Vec2 screenPoint) {
  return {(screenPoint.x - viewport_.x) / scale_, canvas_.y - (screenPoint.y - viewport_.y) / scale_};
}

Rect Screen::ToScreenRect(const Rect& canvasRect) {
  // The canvas rectangle's upper edge is y + height, which becomes the smaller y on screen.
  const Vec2 topLeft = ToScreen({canvasRect.x, canvasRect.y + canvasRect.height});
  return {topLeft.x, topLeft.y, canvasRect.width * scale_, canvasRect.height * scale_};
}

gfx::Quad Screen::ToQuad(const Vec2 worldCorners[4]) {
  // Renderer order: source bottom-left, bottom-right, top-right, top-left.
  return {ToScreen(worldCorners[0]), ToScreen(worldCorners[3]), ToScreen(worldCorners[2]), ToScreen(worldCorners[1])};
}

}  // namespace engine::ui
