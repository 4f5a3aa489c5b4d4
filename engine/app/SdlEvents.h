#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace engine {

// What the main loop must do about a window or application event.
enum class AppSignal { None, Quit, Pause, Resume, Resized };

// Turns SDL events into Input calls: mouse and touch become one pointer (the first finger down
// owns it until it lifts), a free mouse hovers, the wheel scrolls, keys become names, typed text
// becomes letters. The one place where
// platform input is translated.
class SdlEventTranslator {
 public:
  SdlEventTranslator();

  // Screen pixels per window coordinate (above 1 on high-density displays).
  void SetPixelScale(float x, float y) { pixelScaleX_ = x; pixelScaleY_ = y; }
  // Pixel size of the drawable area, for finger positions (given as fractions of it).
  void SetDrawableSize(int width, int height) { drawableWidth_ = width; drawableHeight_ = height; }

  AppSignal Handle(const SDL_Event& event);

 private:
  void HandleKey(const SDL_KeyboardEvent& key, bool down);
  void HandleWheel(const SDL_MouseWheelEvent& wheel);

  float pixelScaleX_ = 1, pixelScaleY_ = 1;
  int drawableWidth_ = 1, drawableHeight_ = 1;
  std::optional<SDL_FingerID> finger_;
  bool mouseDown_ = false;
};

}  // namespace engine
