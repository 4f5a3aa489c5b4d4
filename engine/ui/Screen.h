#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Renderer.h"

namespace engine::ui {

// Maps screen pixels (origin top-left, y down) to canvas units (origin bottom-left, y up).
// The canvas sits in a viewport of the window: the whole window, or, with an aspect set, the
// largest centred rectangle of that aspect (letterboxed). The canvas size follows the root
// canvas's scaler: reference resolution, matched by width or height (0 width … 1 height).
class Screen {
 public:
  static void SetWindowSize(int widthPixels, int heightPixels);
  // Width over height of the viewport; 0 lets the canvas fill the window.
  static void SetAspect(float widthOverHeight);
  static void SetReference(Vec2 referenceResolution, float matchWidthOrHeight);

  static Vec2 WindowSize() { return window_; }
  static Rect Viewport() { return viewport_; }
  static Vec2 CanvasSize() { return canvas_; }
  // Screen pixels per canvas unit.
  static float Scale() { return scale_; }

  static Vec2 ToScreen(Vec2 canvasPoint);
  static Vec2 ToCanvas(Vec2 screenPoint);
  // Canvas vectors (y up) as screen vectors (y down), and back.
  static Vec2 VectorToScreen(Vec2 canvasVector) { return {canvasVector.x * scale_, -canvasVector.y * scale_}; }
  static Vec2 VectorToCanvas(Vec2 screenVector) { return {screenVector.x / scale_, -screenVector.y / scale_}; }
  // Screen rectangle bounding a canvas rectangle.
  static Rect ToScreenRect(const Rect& canvasRect);
  // World corners (bottom-left, top-left, top-right, bottom-right) as a renderer quad.
  static gfx::Quad ToQuad(const Vec2 worldCorners[4]);

 private:
  static void Recompute();

  static inline Vec2 window_{1080, 1920};
  static inline float aspect_ = 0;
  static inline Vec2 reference_{1080, 1920};
  static inline float match_ = 0;
  static inline Rect viewport_{0, 0, 1080, 1920};
  static inline Vec2 canvas_{1080, 1920};
  static inline float scale_ = 1;
};

}  // namespace engine::ui
