#pragma once

#include "engine/gfx/Renderer.h"
#include "engine/gfx/SdlSurface.h"

#include <SDL.h>

#include <memory>

namespace engine::gfx {

// Draws through an SDL_Renderer: a window's (accelerated, vsync) or, headless, SDL's software
// renderer on an off-screen surface, so headless frames hold the same pictures as the window.
class SdlRenderer final : public Renderer {
 public:
  // Null (with a logged error) when SDL cannot make a renderer.
  static std::unique_ptr<SdlRenderer> ForWindow(SDL_Window* window);
  static std::unique_ptr<SdlRenderer> Headless(int width, int height);
  ~SdlRenderer() override;

  std::shared_ptr<Texture> ReadPixels() override;
  int OutputWidth() const override;
  int OutputHeight() const override;

  SDL_Renderer* Native() const { return device_->renderer; }

  // The SDL side of the renderer, shared with the textures' GPU copies so that a copy outliving
  // the renderer knows SDL has already freed it.
  struct Device {
    SDL_Renderer* renderer = nullptr;
  };

 protected:
  void Clear(Color color) override;
  void Draw(const Texture* texture, const Rect& source, const Quad& corners, Color color) override;
  void ApplyClip(const Rect* clip) override;
  void Present() override;

 private:
  SdlRenderer(SDL_Renderer* renderer, sdl::SurfacePtr surface);
  SDL_Texture* Prepare(const Texture& texture);
  void DrawGeometry(SDL_Texture* texture, const Texture* source, const Rect& sourceRect, const Quad& corners,
                    Color color);

  std::shared_ptr<Device> device_;
  sdl::SurfacePtr surface_;  // the headless target; null for a window
};

}  // namespace engine::gfx
