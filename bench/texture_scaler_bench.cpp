// The threaded picture resize against one plain loop of the same bilinear formula, for the sizes the
// game meets: a large picture shrunk to 512 and the 64 x 64 pen sized for 512, 1024 and 2048 pictures.
#include "engine/gfx/Texture.h"
#include "game/modes/TextureScaler.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using engine::gfx::Color;
using engine::gfx::Color32;
using engine::gfx::Texture;
using game::TextureScaler;

std::shared_ptr<Texture> Noise(int size) {
  auto texture = Texture::Create(size, size);
  std::uint32_t state = 99;
  for (Color32& pixel : texture->Pixels()) {
    state = state * 1664525u + 1013904223u;
    pixel = {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
             static_cast<std::uint8_t>(state >> 8), 255};
  }
  return texture;
}

// The pen is drawn for a 960-pixel picture: its side for a picture `imageSize` pixels across.
int PenSide(int penSide, int imageSize) {
  return static_cast<int>(static_cast<float>(penSide) / (960.0f / static_cast<float>(imageSize)));
}

// One thread, no shared state: the same row formula over the whole target.
std::vector<Color32> PlainBilinear(const Texture& source, int newWidth, int newHeight) {
  const int w = source.Width();
  const int h = source.Height();
  const auto pixels = source.Pixels();
  const float ratioX = 1.0f / (static_cast<float>(newWidth) / static_cast<float>(w - 1));
  const float ratioY = 1.0f / (static_cast<float>(newHeight) / static_cast<float>(h - 1));
  auto at = [&](int row, int column) { return Color::FromColor32(pixels[static_cast<size_t>(row) * w + column]); };
  std::vector<Color32> result(static_cast<size_t>(newWidth) * newHeight);
  for (int y = 0; y < newHeight; ++y) {
    const float yMapped = static_cast<float>(y) * ratioY;
    const int yFloor = static_cast<int>(std::floor(yMapped));
    const int yNext = yFloor + 1 < h ? yFloor + 1 : h - 1;
    for (int x = 0; x < newWidth; ++x) {
      const float xLerp = static_cast<float>(x) * ratioX;
      const int xFloor = static_cast<int>(std::floor(xLerp));
      const int xNext = xFloor + 1 < w ? xFloor + 1 : w - 1;
      const float t = xLerp - static_cast<float>(xFloor);
      const Color bottom = Color::LerpUnclamped(at(yFloor, xFloor), at(yFloor, xNext), t);
      const Color top = Color::LerpUnclamped(at(yNext, xFloor), at(yNext, xNext), t);
      result[static_cast<size_t>(y) * newWidth + x] = Color::LerpUnclamped(bottom, top, yMapped - yFloor).ToColor32();
    }
  }
  return result;
}

// range(0): source side, range(1): target side, range(2): processors (0: all of the machine's).
void Threaded(benchmark::State& state) {
  const auto source = Noise(static_cast<int>(state.range(0)));
  const int target = static_cast<int>(state.range(1));
  TextureScaler::SetProcessorCount(static_cast<int>(state.range(2)));
  for (auto _ : state) {
    state.PauseTiming();
    auto texture = source->Clone();
    state.ResumeTiming();
    TextureScaler::Bilinear(*texture, target, target);
    benchmark::DoNotOptimize(texture->RawPixels().data());
  }
  state.counters["threads"] = TextureScaler::LastWorkerCount() + 1;
  TextureScaler::SetProcessorCount(0);
}

void Plain(benchmark::State& state) {
  const auto source = Noise(static_cast<int>(state.range(0)));
  const int target = static_cast<int>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(PlainBilinear(*source, target, target));
}

void PictureSizes(benchmark::internal::Benchmark* bench, bool withProcessors) {
  const auto add = [&](int from, int to) {
    if (withProcessors) {
      bench->Args({from, to, 0});
      bench->Args({from, to, 1});
    } else {
      bench->Args({from, to});
    }
  };
  add(2048, 512);
  for (int picture : {512, 1024, 2048}) add(64, PenSide(64, picture));
}

BENCHMARK(Threaded)->Apply([](auto* bench) { PictureSizes(bench, true); })->Unit(benchmark::kMicrosecond);
BENCHMARK(Plain)->Apply([](auto* bench) { PictureSizes(bench, false); })->Unit(benchmark::kMicrosecond);

}  // namespace
