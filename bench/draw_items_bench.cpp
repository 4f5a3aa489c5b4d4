// The cost of each kind of drawn item on the headless renderer at 1080 × 1920, with the renderer's
// shortcuts on (arg 1) and off (arg 0), each frame a single item over a cleared screen.
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>

namespace {

using namespace engine;
using namespace engine::gfx;

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

std::unique_ptr<SdlRenderer> MakeRenderer(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto renderer = SdlRenderer::Headless(kWidth, kHeight);
  if (!renderer) {
    state.SkipWithError("no headless renderer");
    return nullptr;
  }
  renderer->SetFastPaths(state.range(0) != 0);
  return renderer;
}

// A picture of the interface; the run is skipped when it cannot be read.
std::shared_ptr<Texture> Picture(benchmark::State& state, const char* name) {
  auto texture = image::DecodeFile(std::filesystem::path(GLIMPSE_SOURCE_DIR) / "assets" / "Resources" / "ui" / name);
  if (!texture) state.SkipWithError((std::string("no picture ") + name).c_str());
  return texture;
}

// A square of side 2 × `half` around `centre`, turned by `degrees`.
Quad TurnedSquare(Vec2 centre, float half, float degrees) {
  const float angle = degrees * std::numbers::pi_v<float> / 180.0f;
  const Vec2 axisX = Vec2{std::cos(angle), std::sin(angle)} * half;
  const Vec2 axisY = Vec2{std::sin(angle), -std::cos(angle)} * half;
  return {centre - axisX - axisY, centre + axisX - axisY, centre + axisX + axisY, centre - axisX + axisY};
}

// A full-screen fill of an opaque colour, as a screen's background.
void OpaqueFill(benchmark::State& state) {
  auto renderer = MakeRenderer(state);
  if (!renderer) return;
  for (auto _ : state) {
    renderer->BeginFrame(Color::Black());
    renderer->DrawQuad(nullptr, {}, Renderer::Corners({0, 0, kWidth, kHeight}), Color{0.2f, 0.4f, 0.8f, 1});
    renderer->EndFrame();
  }
}
BENCHMARK(OpaqueFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A full-screen opaque picture stretched over the screen, as a level's backdrop.
void OpaqueTexture(benchmark::State& state) {
  auto renderer = MakeRenderer(state);
  if (!renderer) return;
  auto texture = Texture::CreateFilled(540, 960, {90, 140, 200, 255});
  for (auto _ : state) {
    renderer->BeginFrame(Color::Black());
    renderer->DrawQuad(texture.get(), {0, 0, 540, 960}, Renderer::Corners({0, 0, kWidth, kHeight}), Color::White());
    renderer->EndFrame();
  }
}
BENCHMARK(OpaqueTexture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The hollow frame sprite 9-sliced over most of the screen: its centre has no visible pixel.
void HollowNineSlice(benchmark::State& state) {
  auto renderer = MakeRenderer(state);
  if (!renderer) return;
  auto texture = Picture(state, "frame.png");
  if (!texture) return;
  Sprite sprite = Sprite::FromTexture(texture);
  sprite.border = {32, 32, 32, 32};
  for (auto _ : state) {
    renderer->BeginFrame(Color::Black());
    renderer->Draw9Slice(sprite, Renderer::Corners({40, 200, 1000, 1500}), Color::White(), 2);
    renderer->EndFrame();
  }
}
BENCHMARK(HollowNineSlice)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A screen's background: an opaque fill under a faint full-screen tint of the level's colour.
void TintedBackground(benchmark::State& state) {
  auto renderer = MakeRenderer(state);
  if (!renderer) return;
  const Quad screen = Renderer::Corners({0, 0, kWidth, kHeight});
  for (auto _ : state) {
    renderer->BeginFrame(Color::Black());
    renderer->DrawQuad(nullptr, {}, screen, Color{0.93f, 0.94f, 0.95f, 1});
    renderer->DrawQuad(nullptr, {}, screen, Color{1, 0.8f, 0.5f, 0.16f});
    renderer->EndFrame();
  }
}
BENCHMARK(TintedBackground)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A level's letter board: 21 letter tiles, 9-sliced, 140 pixels square.
void LetterTiles(benchmark::State& state) {
  auto renderer = MakeRenderer(state);
  if (!renderer) return;
  auto texture = Picture(state, "letter_tile.png");
  if (!texture) return;
  Sprite sprite = Sprite::FromTexture(texture);
  sprite.border = {24, 24, 24, 24};
  for (auto _ : state) {
    renderer->BeginFrame(Color::Black());
    for (int tile = 0; tile < 21; ++tile) {
      const float x = 40.0f + static_cast<float>(tile % 7) * 145.0f;
      const float y = 1300.0f + static_cast<float>(tile / 7) * 150.0f;
      renderer->Draw9Slice(sprite, Renderer::Corners({x, y, 140, 140}), Color::White());
    }
    renderer->EndFrame();
  }
}
BENCHMARK(LetterTiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The win screen's rays: the star picture at 2500 × 2500, faint and turned.
void RotatedRays(benchmark::State& state) {
  auto renderer = MakeRenderer(state);
  if (!renderer) return;
  auto texture = Picture(state, "star.png");
  if (!texture) return;
  const Quad corners = TurnedSquare({kWidth / 2.0f, kHeight / 2.0f - 600}, 1250.0f, 17.0f);
  const Rect source{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  for (auto _ : state) {
    renderer->BeginFrame(Color::Black());
    renderer->DrawQuad(texture.get(), source, corners, Color{1, 1, 1, 0.05f});
    renderer->EndFrame();
  }
}
BENCHMARK(RotatedRays)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The win screen's card: an opaque 512 × 512 picture drawn 900 × 900, turned a few degrees.
void RotatedOpaqueCard(benchmark::State& state) {
  auto renderer = MakeRenderer(state);
  if (!renderer) return;
  auto texture = Texture::Create(512, 512);
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 512; ++x) texture->SetPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255});
  }
  texture->Upload();
  const Quad corners = TurnedSquare({kWidth / 2.0f, kHeight / 2.0f}, 450.0f, -3.0f);
  for (auto _ : state) {
    renderer->BeginFrame(Color::Black());
    renderer->DrawQuad(texture.get(), {0, 0, 512, 512}, corners, Color::White());
    renderer->EndFrame();
  }
}
BENCHMARK(RotatedOpaqueCard)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
