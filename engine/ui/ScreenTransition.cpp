#include "engine/ui/ScreenTransition.h"

#include <algorithm>
#include <memory>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"
#include "engine/ui/DrawWorld.h"

namespace engine::ui {
namespace {

struct Fade {
  bool running = false;
  double startedAt = 0;
  // The old screen; null when it could not be read back (the fade then starts from `background`).
  std::shared_ptr<gfx::Texture> picture;
  gfx::Color background = gfx::Color::Black();
};

Fade& Current() {
  static Fade fade;
  return fade;
}

// The screen is opaque; blending may leave the target's alpha below one, which must not show
// through the picture.
void MakeOpaque(gfx::Texture& picture) {
  for (gfx::Color32& pixel : picture.Pixels()) pixel.a = 255;
  picture.Upload();
}

void TakePicture(World& world, gfx::Renderer& renderer, gfx::Color background) {
  // The frame is drawn again from the start: a window's last frame is gone once presented.
  renderer.BeginFrame(background);
  DrawWorld(world, renderer);
  std::shared_ptr<gfx::Texture> picture = renderer.ReadPixels();
  if (picture) MakeOpaque(*picture);
  Fade& fade = Current();
  fade.picture = std::move(picture);
  fade.background = background;
  fade.startedAt = Time::unscaledTime;
  fade.running = true;
}

}  // namespace

void ScreenTransition::Begin() {
  if (World::Exists()) World::Current().ScreenChanging();
}

float ScreenTransition::Alpha() {
  const Fade& fade = Current();
  if (!fade.running) return 0;
  const float progress = std::clamp(static_cast<float>(Time::unscaledTime - fade.startedAt) / kSeconds, 0.0f, 1.0f);
  // Ease-out: the new screen comes through quickly, then settles.
  return (1 - progress) * (1 - progress);
}

bool ScreenTransition::Running() { return Current().running; }

void ScreenTransition::Attach(World& world, gfx::Renderer& renderer, gfx::Color background) {
  if (world.HasScreenChangeListener()) return;
  // A fade left over from an earlier world would show that world's screen.
  Reset();
  world.SetScreenChangeListener([&world, &renderer, background] { TakePicture(world, renderer, background); });
}

void ScreenTransition::Draw(gfx::Renderer& renderer) {
  Fade& fade = Current();
  if (!fade.running) return;
  const float alpha = Alpha();
  if (alpha <= 0) {
    Reset();
    return;
  }
  const Rect screen{0, 0, static_cast<float>(renderer.OutputWidth()), static_cast<float>(renderer.OutputHeight())};
  if (!fade.picture) {
    renderer.DrawQuad(nullptr, {}, gfx::Renderer::Corners(screen), fade.background.WithAlpha(alpha));
    return;
  }
  const Rect source{0, 0, static_cast<float>(fade.picture->Width()), static_cast<float>(fade.picture->Height())};
  renderer.DrawQuad(fade.picture.get(), source, gfx::Renderer::Corners(screen), gfx::Color::White().WithAlpha(alpha));
}

void ScreenTransition::Reset() { Current() = Fade{}; }

}  // namespace engine::ui
