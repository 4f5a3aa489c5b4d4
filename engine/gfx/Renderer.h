#pragma once

#include "engine/core/Math.h"
#include "engine/gfx/Color.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::gfx {

struct RenderStats {
  std::uint64_t texturesCreated = 0;
  std::uint64_t texturesReleased = 0;
  std::uint64_t textureUploads = 0;  // whole and partial
  // Uploads of only the block that changed since the copy's version.
  std::uint64_t partialUploads = 0;
  // Pixels sent to GPU copies; the SDL renderer adds a one-pixel border around a block for edge bleeding.
  std::uint64_t uploadedPixels = 0;
  std::uint64_t drawCalls = 0;  // since the last BeginFrame
  std::uint64_t framesPresented = 0;
  // Frames that matched the one on screen and were neither drawn nor presented.
  std::uint64_t framesUnchanged = 0;
  std::uint64_t LiveTextures() const { return texturesCreated - texturesReleased; }
};

// Destination corners in screen pixels (origin top-left, y down), in the order of the source
// rect's bottom-left, bottom-right, top-right and top-left corners. Rotation, scale and mirroring
// are the caller's: any parallelogram works.
using Quad = std::array<Vec2, 4>;

// Draws textured and solid quads into a frame. Textures are uploaded lazily, once per texture
// version (only the changed block when the texture knows it), and their GPU copies die with the textures.
class Renderer {
 public:
  Renderer();
  virtual ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  void BeginFrame(Color clearColor);
  // Texture null: a solid quad of `color`. Otherwise `source` is in texture pixels (origin
  // bottom-left) and `color` modulates the texture, alpha included.
  void DrawQuad(const Texture* texture, const Rect& source, const Quad& corners, Color color);
  // The sprite stretched over the quad with its border edges kept at border × borderScale pixels
  // (shrunk together when the quad is too small for them).
  void Draw9Slice(const Sprite& sprite, const Quad& corners, Color color, float borderScale = 1.0f);
  // Restricts drawing to a screen rect, intersected with the clip already in force.
  void PushClip(const Rect& screenRect);
  void PopClip();
  void EndFrame();

  // The frame drawn so far, pixel (0, 0) at the bottom-left of the screen. Read before EndFrame:
  // a window's back buffer is undefined once presented (the headless surface keeps its frame).
  // Null when the frame cannot be read.
  virtual std::shared_ptr<Texture> ReadPixels() = 0;
  virtual int OutputWidth() const = 0;
  virtual int OutputHeight() const = 0;

  const RenderStats& Stats() const { return *stats_; }

  // Shortcuts that leave every pixel as it was: opaque quads drawn without blending, 9-slice pieces
  // without a visible pixel skipped and solid ones filled, a see-through fill folded into the opaque
  // fill of the same rect beneath it. On by default; off draws every quad the plain way, to compare.
  void SetFastPaths(bool on) { fastPaths_ = on; }
  bool FastPaths() const { return fastPaths_; }

  // The corners of an axis-aligned screen rect, upright.
  static Quad Corners(const Rect& screenRect);

 protected:
  virtual void Clear(Color color) = 0;
  virtual void Draw(const Texture* texture, const Rect& source, const Quad& corners, Color color) = 0;
  virtual void ApplyClip(const Rect* clip) = 0;  // null: no clipping
  virtual void Present() = 0;

  // Shared with the textures' GPU copies, which count their own release even after the renderer is gone.
  std::shared_ptr<RenderStats> stats_;

 private:
  std::vector<Rect> clips_;
  bool fastPaths_ = true;
};

}  // namespace engine::gfx
