#pragma once

namespace engine {
class World;
}
namespace engine::gfx {
class Renderer;
}

namespace engine::ui {

// Draws every active canvas of the world into the renderer's current frame: tree order, then
// sort-order overrides, clipped by masks, with group opacity, and the keyboard's focus ring
// above the focused button's screen. Does not begin or end the frame.
void DrawWorld(World& world, gfx::Renderer& renderer);

}  // namespace engine::ui
