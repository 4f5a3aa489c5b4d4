#include "game/modes/TextureScaler.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/Threads.h"

namespace game {
namespace {

using engine::gfx::Color;
using engine::gfx::Color32;

// The working state of the resize in progress. Each slice writes its own rows of newColors and
// only reads texColors (the texture's own pixels, untouched until every slice is done), so the
// pixels need no lock; the lock guards the count of finished slices.
std::span<const Color32> texColors;
std::vector<Color32> newColors;
int w = 0;
int h = 0;
int w2 = 0;
float ratioX = 0;
float ratioY = 0;
std::atomic<int> finishCount{0};
std::mutex mutex;

int processorCount = 0;
int lastWorkerCount = 0;

// What a slice reads, taken once: the byte-sized pixel writes could otherwise alias the shared
// state and make every read go back to memory.
struct Slice {
  const Color32* source = texColors.data();
  Color32* target = newColors.data();
  int width = w;
  int height = h;
  int newWidth = w2;
  float ratioX = game::ratioX;
  float ratioY = game::ratioY;

  // A source pixel, held inside the texture: the blend's second row and column fall one past the
  // edge when the source is a single pixel wide or high.
  Color At(int row, int column) const {
    row = std::clamp(row, 0, height - 1);
    column = std::clamp(column, 0, width - 1);
    return Color::FromColor32(source[static_cast<std::size_t>(row) * width + column]);
  }
};

void SliceDone() {
  std::lock_guard<std::mutex> lock(mutex);
  ++finishCount;
}

void PointScale(int start, int end) {
  const Slice slice;
  const int last = slice.width * slice.height - 1;
  for (int y = start; y < end; ++y) {
    Color32* row = slice.target + static_cast<std::size_t>(y) * slice.newWidth;
    const int sourceRow = static_cast<int>(slice.ratioY * static_cast<float>(y)) * slice.width;
    for (int x = 0; x < slice.newWidth; ++x) {
      const int index = static_cast<int>(static_cast<float>(sourceRow) + slice.ratioX * static_cast<float>(x));
      row[x] = slice.source[std::clamp(index, 0, last)];
    }
  }
  SliceDone();
}

void BilinearScale(int start, int end) {
  const Slice slice;
  for (int y = start; y < end; ++y) {
    Color32* row = slice.target + static_cast<std::size_t>(y) * slice.newWidth;
    const float yMapped = static_cast<float>(y) * slice.ratioY;
    const int yFloor = static_cast<int>(std::floor(yMapped));
    const float yLerp = yMapped - static_cast<float>(yFloor);
    for (int x = 0; x < slice.newWidth; ++x) {
      const float xLerp = static_cast<float>(x) * slice.ratioX;
      const int xFloor = static_cast<int>(std::floor(xLerp));
      const float t = xLerp - static_cast<float>(xFloor);
      const Color bottom = Color::LerpUnclamped(slice.At(yFloor, xFloor), slice.At(yFloor, xFloor + 1), t);
      const Color top = Color::LerpUnclamped(slice.At(yFloor + 1, xFloor), slice.At(yFloor + 1, xFloor + 1), t);
      row[x] = Color::LerpUnclamped(bottom, top, yLerp).ToColor32();
    }
  }
  SliceDone();
}

// Maps the target onto the source so the last target pixel reaches the last source pixel. A source
// one pixel across has nothing to blend along that axis: the ratio is 0 (the formula's limit, which
// would otherwise divide by zero) and every target pixel reads that one pixel.
float BilinearRatio(int newSize, int oldSize) {
  if (newSize <= 0 || oldSize <= 1) return 0.0f;
  return 1.0f / (static_cast<float>(newSize) / static_cast<float>(oldSize - 1));
}

float PointRatio(int newSize, int oldSize) {
  if (newSize <= 0) return 0.0f;
  return static_cast<float>(oldSize) / static_cast<float>(newSize);
}

}  // namespace

void TextureScaler::Point(engine::gfx::Texture& texture, int newWidth, int newHeight) {
  ThreadedScale(texture, newWidth, newHeight, false);
}

void TextureScaler::Bilinear(engine::gfx::Texture& texture, int newWidth, int newHeight) {
  ThreadedScale(texture, newWidth, newHeight, true);
}

void TextureScaler::ThreadedScale(engine::gfx::Texture& texture, int newWidth, int newHeight, bool useBilinear) {
  newWidth = std::max(newWidth, 0);
  newHeight = std::max(newHeight, 0);
  lastWorkerCount = 0;
  // The blend maps the last target pixel onto the last source pixel, which at the same size would
  // shift every pixel by a fraction; an unchanged size keeps the picture as it is.
  if (newWidth == texture.Width() && newHeight == texture.Height()) return;

  const auto pixels = std::as_const(texture).Pixels();
  if (texture.Empty()) {
    texture.Reinitialize(newWidth, newHeight);
    texture.Upload();
    return;
  }
  texColors = pixels;
  newColors.assign(static_cast<std::size_t>(newWidth) * newHeight, Color32{});
  w = texture.Width();
  h = texture.Height();
  w2 = newWidth;
  finishCount = 0;
  ratioX = useBilinear ? BilinearRatio(newWidth, w) : PointRatio(newWidth, w);
  ratioY = useBilinear ? BilinearRatio(newHeight, h) : PointRatio(newHeight, h);
  void (*scaleRows)(int, int) = useBilinear ? BilinearScale : PointScale;

  const int slices = std::min(ProcessorCount(), newHeight);
  if (slices < 2) {
    scaleRows(0, newHeight);
  } else {
    const int s = newHeight / slices;
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(slices) - 1);
    for (int i = 0; i < slices - 1; ++i) {
      try {
        workers.emplace_back(scaleRows, i * s, i * s + s);
      } catch (const std::system_error&) {
        // No thread to be had: the calling thread scales this slice as well.
        scaleRows(i * s, i * s + s);
      }
    }
    lastWorkerCount = static_cast<int>(workers.size());
    scaleRows((slices - 1) * s, newHeight);
    while (finishCount.load() < slices) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (std::thread& worker : workers) worker.join();
  }

  texture.Reinitialize(newWidth, newHeight);
  texture.SetPixels(0, 0, newWidth, newHeight, newColors);
  texture.Upload();
  texColors = {};
  std::vector<Color32>().swap(newColors);
}

void TextureScaler::SetProcessorCount(int count) { processorCount = std::max(count, 0); }

int TextureScaler::ProcessorCount() {
  if (processorCount > 0) return processorCount;
  return engine::platform::ProcessorCount();
}

int TextureScaler::LastWorkerCount() { return lastWorkerCount; }

}  // namespace game
