#pragma once

#include "engine/gfx/Renderer.h"
#include "engine/gfx/SdlScaledCopies.h"
#include "engine/gfx/SdlSurface.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine::gfx {

// Draws through an SDL_Renderer: a window's (accelerated, vsync) or, headless, SDL's software
// renderer on an off-screen surface, so headless frames hold the same pictures as the window.
// A window's frame is recorded first and drawn only when it differs from the one on screen (a
// resting menu costs next to nothing); headless frames are always drawn.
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

  // The next frame is drawn even when it matches the last one: the window's pixels were lost
  // or resized (exposed, restored, fullscreen).
  void InvalidateFrame() { shownValid_ = false; }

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
  // One call of a frame. A textured quad names its GPU copy by serial and version, so a texture
  // re-uploaded or replaced (even at the same address) makes a different frame.
  struct Command {
    enum class Kind : std::uint8_t { Clear, Clip, NoClip, Quad };
    Kind kind = Kind::Quad;
    SDL_Texture* native = nullptr;  // null: a solid quad
    std::uint64_t copy = 0;         // serial of the GPU copy
    std::uint64_t version = 0;      // the texture version the copy holds
    int textureHeight = 0;
    int textureWidth = 0;
    Rect source;  // the clip rect for Clip
    Quad corners{};
    Color color;
    // Fully covers what is under it (an opaque colour over an opaque texture or none): drawn without blending.
    bool opaque = false;
    // A kept stretched copy of the piece, drawn 1:1 at stretchedTarget in its place. Made from the
    // fields above alone, so frames compare without it.
    SDL_Texture* stretched = nullptr;
    SDL_Rect stretchedTarget{};
    // Headless only, where a command runs the moment it is drawn: the picture itself, for turned quads.
    const Texture* picture = nullptr;
    bool operator==(const Command& other) const {
      return kind == other.kind && copy == other.copy && version == other.version && source == other.source &&
             corners == other.corners && color == other.color && opaque == other.opaque;
    }
  };

  SdlRenderer(SDL_Renderer* renderer, sdl::SurfacePtr surface, bool recordsFrames);
  SDL_Texture* Prepare(const Texture& texture);
  void Submit(const Command& command);
  // Keeps an opaque upright fill back, so a see-through fill of the same rect drawn next can fold
  // into it (a tint over a background: one fill instead of a full-screen blend). Returns whether
  // the fill was taken.
  bool FoldFill(const Command& command);
  void FlushFill();
  // Submits whatever is held back: the fill, then the clear unless the fill hides it.
  void FlushHeld();
  bool CoversOutput(const Quad& corners) const;
  // What SDL's software blend makes of `above` filled over the opaque `below`, read off a one-pixel
  // surface so the folded fill matches the two fills exactly. Nothing when that surface fails.
  std::optional<Color> BlendedOver(Color below, Color above);
  void Execute(const Command& command);
  void DrawGeometry(const Command& command);
  // A turned quad drawn by our own raster into the headless surface.
  void DrawTurned(const Command& command);
  // Gives an upright, scaled textured quad a kept stretched copy to draw 1:1, where the software
  // renderer would stretch it anew (not when clipped: SDL stretches only the part left then).
  void UseScaledCopy(const Texture& texture, Command& command);
  // Draws the recorded frame into the back buffer.
  void Replay();

  std::shared_ptr<Device> device_;
  sdl::SurfacePtr surface_;  // the headless target; null for a window
  bool recordsFrames_;
  std::vector<Command> frame_;  // being recorded
  std::vector<Command> shown_;  // on screen
  bool shownValid_ = false;
  bool replayed_ = false;       // the recorded frame is already in the back buffer (read for a capture)
  std::optional<Command> heldFill_;
  std::optional<Command> heldClear_;
  bool software_;                                  // SDL's software renderer, headless or a window's fallback
  std::unique_ptr<SdlScaledCopies> scaledCopies_;  // software renderers only
  std::optional<SDL_Rect> clip_;                    // as last submitted
  sdl::SurfacePtr blendProbeSurface_;
  SDL_Renderer* blendProbe_ = nullptr;
  std::unordered_map<std::uint64_t, Color> blendedColors_;
};

}  // namespace engine::gfx
