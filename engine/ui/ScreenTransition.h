#pragma once

#include "engine/gfx/Color.h"

namespace engine {
class World;
}
namespace engine::gfx {
class Renderer;
}

namespace engine::ui {

// A short cross-fade between screens. When the screen is about to change, the screen as it stands
// is drawn once more and read back as a picture; for the next kSeconds of real time that picture
// is drawn over the new screen, fading out, so the fade runs while the game is paused. It is drawn
// after the world, outside any canvas: it takes no touches and is in no draw list, and the new
// screen gets every touch at once. Where the frame cannot be read back, the fade starts from the
// background colour instead.
class ScreenTransition {
 public:
  static constexpr float kSeconds = 0.2f;

  // Keeps the screen as it stands now; call just before showing another screen in its place.
  // During a fade the picture taken holds the blend on screen, so the new fade goes on from it.
  // Scene loads begin one by themselves. Does nothing before the world has been drawn.
  static void Begin();

  // How much of the old screen shows now: 1 when the fade begins, easing out to 0 at kSeconds.
  static float Alpha();
  static bool Running();

  // The first draw of a world connects its screen changes to the renderer that draws it: the
  // renderer must outlive the world. `background` is what the renderer clears the frame to.
  static void Attach(World& world, gfx::Renderer& renderer, gfx::Color background);
  // Draws the old screen over the frame; the picture is let go once the fade is over.
  static void Draw(gfx::Renderer& renderer);
  // Ends any fade at once and lets the picture go.
  static void Reset();
};

}  // namespace engine::ui
