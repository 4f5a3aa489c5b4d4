#pragma once

#include "engine/gfx/Renderer.h"

#include <memory>

namespace engine::gfx {

// Draws nothing; keeps the renderer's texture bookkeeping so tests can count uploads and leaks.
class NullRenderer final : public Renderer {
 public:
  NullRenderer(int width, int height);

  // A frame of the last clear colour.
  std::shared_ptr<Texture> ReadPixels() override;
  int OutputWidth() const override { return width_; }
  int OutputHeight() const override { return height_; }

 protected:
  void Clear(Color color) override { clearColor_ = color; }
  void Draw(const Texture* texture, const Rect& source, const Quad& corners, Color color) override;
  void ApplyClip(const Rect*) override {}
  void Present() override {}

 private:
  int width_;
  int height_;
  Color clearColor_ = Color::Black();
  // Identifies this renderer's GPU copies; a copy made by another renderer is replaced.
  std::shared_ptr<int> owner_ = std::make_shared<int>(0);
};

}  // namespace engine::gfx
