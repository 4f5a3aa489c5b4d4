// One frame of erasure scratching on a 512 x 512 picture: the pen stamped along the frame's stretch
// of a drag, the changed block of the mask and of the film's opposite mask uploaded, the masked
// picture and film recomputed and taken by the headless renderer (drawn into a few pixels, so the
// blending of the frame does not hide the rest). Arg: how far the finger moved this frame, in mask pixels (300: a whole
// 300-pixel drag in one frame; 17: the same drag spread over 18 frames, a third of a second).
#include "engine/gfx/Material.h"
#include "engine/gfx/SdlRenderer.h"
#include "game/modes/ErasureBrush.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using namespace engine;
using namespace engine::gfx;
namespace erasure = game::erasure;

constexpr int kPicture = 512;

// A 64-pixel brush like the shipped one: solid within half its radius, a smooth rim.
std::shared_ptr<Texture> Pen() {
  auto pen = Texture::Create(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const float r = std::hypot(x + 0.5f - 32, y + 0.5f - 32) / 32;
      const float t = std::clamp((r - 0.5f) / 0.5f, 0.0f, 1.0f);
      const float a = r <= 0.5f ? 1.0f : 1 - t * t * (3 - 2 * t);
      pen->SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
    }
  }
  return pen;
}

void ErasureFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto renderer = SdlRenderer::Headless(64, 64);
  if (!renderer) {
    state.SkipWithError("no headless renderer");
    return;
  }
  const float stretch = static_cast<float>(state.range(0));
  const auto eraser = erasure::ScalePen(*Pen(), kPicture, kPicture);
  const std::vector<Color32> pencil(eraser->RawPixels().begin(), eraser->RawPixels().end());
  auto picture = Texture::CreateFilled(kPicture, kPicture, {200, 100, 50, 255});
  auto film = Texture::CreateFilled(kPicture, kPicture, {176, 190, 197, 255});
  auto mask = Texture::CreateFilled(kPicture, kPicture, {0, 0, 0, 0});
  auto filmMask = Texture::CreateFilled(kPicture, kPicture, {255, 255, 255, 255});
  Material material;
  material.SetAlphaMask(mask);
  Material filmMaterial;
  filmMaterial.SetAlphaMask(filmMask);
  std::vector<Color32> area;
  const std::vector<float> fractions = erasure::StampFractions(0.15f);
  const int rows = (kPicture - eraser->Height()) / eraser->Height();
  const auto draw = [&] {
    renderer->BeginFrame(Color::Black());
    renderer->DrawQuad(filmMaterial.Apply(film).get(), {0, 0, kPicture, kPicture}, Renderer::Corners({0, 0, 8, 8}),
                       Color::White());
    renderer->DrawQuad(material.Apply(picture).get(), {0, 0, kPicture, kPicture}, Renderer::Corners({0, 0, 8, 8}),
                       Color::White());
    renderer->EndFrame();
  };
  draw();
  int frame = 0;
  for (auto _ : state) {
    // Each frame scratches fresh film: a new row, and a clean mask once every row is done (its
    // whole-picture refresh is not part of a scratching frame).
    const int row = frame % rows;
    if (row == 0 && frame > 0) {
      state.PauseTiming();
      mask->Fill({0, 0, 0, 0});
      mask->Upload();
      filmMask->Fill({255, 255, 255, 255});
      filmMask->Upload();
      draw();
      state.ResumeTiming();
    }
    ++frame;
    const float y = static_cast<float>(row * eraser->Height());
    const float from = static_cast<float>((frame * 37) % (kPicture - 300));
    PixelBlock changed;
    for (float t : fractions) {
      const auto stamp = erasure::StampPen(*mask, pencil, eraser->Width(), eraser->Height(),
                                           erasure::RoundHalfEven(from + t * stretch), static_cast<int>(y), area);
      if (!stamp.written.Empty()) changed = changed.Empty() ? stamp.written : changed.Union(stamp.written);
    }
    if (!changed.Empty()) {
      mask->Upload(changed);
      erasure::HideFilmUnder(*mask, *filmMask, changed);
      filmMask->Upload(changed);
    }
    draw();
  }
}
BENCHMARK(ErasureFrame)->ArgName("pixelsMoved")->Arg(300)->Arg(17)->Unit(benchmark::kMillisecond);

}  // namespace
