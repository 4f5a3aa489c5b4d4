// Drawing and picture-effect costs of the headless renderer at the phone resolution.
#include "engine/gfx/Material.h"
#include "engine/gfx/SdlRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace engine;
using namespace engine::gfx;

// 300 alpha-blended 128 × 128 sprites drawn at 100 × 100, spread over a 1080 × 1920 frame.
void HeadlessFrameOf300Quads(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto renderer = SdlRenderer::Headless(1080, 1920);
  if (!renderer) {
    state.SkipWithError("no headless renderer");
    return;
  }
  std::vector<std::shared_ptr<Texture>> textures;
  for (int i = 0; i < 10; ++i) {
    auto texture = Texture::CreateFilled(128, 128, {static_cast<std::uint8_t>(i * 25), 120, 200, 200});
    textures.push_back(texture);
  }
  for (auto _ : state) {
    renderer->BeginFrame(Color::Black());
    for (int i = 0; i < 300; ++i) {
      const float x = static_cast<float>((i * 97) % 980);
      const float y = static_cast<float>((i * 181) % 1820);
      const Texture* texture = textures[i % textures.size()].get();
      renderer->DrawQuad(texture, {0, 0, 128, 128}, Renderer::Corners({x, y, 100, 100}), Color::White());
    }
    renderer->EndFrame();
  }
}
BENCHMARK(HeadlessFrameOf300Quads)->Unit(benchmark::kMillisecond);

// An erasure frame: the mask changed, so the masked picture is recomputed once.
void MaskRecompute(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  auto picture = Texture::CreateFilled(size, size, {200, 100, 50, 255});
  auto mask = Texture::CreateFilled(size, size, {0, 0, 0, 128});
  Material material;
  material.SetAlphaMask(mask);
  for (auto _ : state) {
    mask->Upload();
    benchmark::DoNotOptimize(material.Apply(picture));
  }
}
BENCHMARK(MaskRecompute)->Arg(512)->Arg(1024)->Unit(benchmark::kMillisecond);

// An erasure stroke: a 64 × 64 block of a 512 × 512 picture's mask changes each frame, and the masked
// picture reaches the GPU. Arg 1 uploads the mask as the changed block, arg 0 as a whole texture.
void MaskStampToScreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  auto renderer = SdlRenderer::Headless(64, 64);
  if (!renderer) {
    state.SkipWithError("no headless renderer");
    return;
  }
  const bool partial = state.range(0) != 0;
  constexpr int kSize = 512;
  constexpr int kStamp = 64;
  auto picture = Texture::CreateFilled(kSize, kSize, {200, 100, 50, 255});
  auto mask = Texture::CreateFilled(kSize, kSize, {0, 0, 0, 255});
  Material material;
  material.SetAlphaMask(mask);
  std::uint8_t alpha = 0;
  int step = 0;
  for (auto _ : state) {
    const PixelBlock block{(step * 3 * kStamp) % kSize, (step * 5 * kStamp) % kSize, kStamp, kStamp};
    ++step;
    alpha += 37;
    for (int y = block.y; y < block.y + kStamp; ++y) {
      for (int x = block.x; x < block.x + kStamp; ++x) mask->SetPixel(x, y, {0, 0, 0, alpha});
    }
    if (partial) {
      mask->Upload(block);
    } else {
      mask->Upload();
    }
    renderer->BeginFrame(Color::Black());
    renderer->DrawQuad(material.Apply(picture).get(), {0, 0, kSize, kSize}, Renderer::Corners({0, 0, 8, 8}),
                       Color::White());
    renderer->EndFrame();
  }
  state.counters["uploadedPixels"] =
      benchmark::Counter(static_cast<double>(renderer->Stats().uploadedPixels), benchmark::Counter::kAvgIterations);
}
BENCHMARK(MaskStampToScreen)->ArgName("partial")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
