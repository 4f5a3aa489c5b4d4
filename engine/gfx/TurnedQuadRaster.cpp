#include "engine/gfx/TurnedQuadRaster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::gfx {
namespace {

// The range of x where lowest <= start + x * step <= highest, narrowed into [from, to].
bool Narrow(float start, float step, float lowest, float highest, float& from, float& to) {
  if (std::fabs(step) < 1e-9f) return start >= lowest && start <= highest;
  float a = (lowest - start) / step;
  float b = (highest - start) / step;
  if (a > b) std::swap(a, b);
  from = std::max(from, a);
  to = std::min(to, b);
  return from <= to;
}

// `colour` (RGBA bytes) at `alpha` (0 to 256) over one ARGB pixel.
std::uint32_t Blend(std::uint32_t under, std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t alpha) {
  const auto mix = [alpha](std::uint32_t below, std::uint32_t above) {
    return (below * (256 - alpha) + above * alpha) >> 8;
  };
  const std::uint32_t a = mix((under >> 24) & 0xFFu, 255);
  return (a << 24) | (mix((under >> 16) & 0xFFu, r) << 16) | (mix((under >> 8) & 0xFFu, g) << 8) |
         mix(under & 0xFFu, b);
}

}  // namespace

void DrawTurnedQuad(const ArgbPixels& target, const Texture* texture, const Rect& source, const Quad& corners,
                    Color tint) {
  if (texture != nullptr && texture->Empty()) return;
  const Vec2 origin = corners[0];
  const Vec2 axisX = corners[1] - corners[0];  // the source's bottom edge, left to right
  const Vec2 axisY = corners[3] - corners[0];  // the source's left edge, bottom to top
  const float det = axisX.x * axisY.y - axisX.y * axisY.x;
  if (std::fabs(det) < 1e-6f) return;
  const float uPerX = axisY.y / det;
  const float vPerX = -axisX.y / det;

  // Texels the source covers, clamped to the texture.
  int left = 0, right = 0, bottom = 0, top = 0, width = 1;
  const Color32* texels = nullptr;
  if (texture != nullptr) {
    width = texture->Width();
    texels = texture->RawPixels().data();
    left = ClampToInt(std::floor(source.x), 0, texture->Width() - 1);
    right = ClampToInt(std::ceil(source.x + source.width) - 1, left, texture->Width() - 1);
    bottom = ClampToInt(std::floor(source.y), 0, texture->Height() - 1);
    top = ClampToInt(std::ceil(source.y + source.height) - 1, bottom, texture->Height() - 1);
  }
  // 0 to 256, so full strength multiplies a byte by 256 and shifts back to itself.
  const auto byte = [](float channel) {
    return static_cast<std::uint32_t>(std::clamp(channel, 0.0f, 1.0f) * 256.0f + 0.5f);
  };
  const std::uint32_t tintR = byte(tint.r), tintG = byte(tint.g), tintB = byte(tint.b), tintA = byte(tint.a);

  const float highest = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  const float lowest = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
  const int firstRow = ClampToInt(std::floor(highest) - 1, target.clipTop, std::numeric_limits<int>::max());
  const int lastRow = ClampToInt(std::ceil(lowest) + 1, std::numeric_limits<int>::min(), target.clipBottom - 1);
  for (int row = firstRow; row <= lastRow; ++row) {
    // u and v at the centre of the row's pixel 0; each pixel right adds uPerX and vPerX.
    const float dy = static_cast<float>(row) + 0.5f - origin.y;
    const float dx = 0.5f - origin.x;
    const float rowU = (dx * axisY.y - dy * axisY.x) / det;
    const float rowV = (axisX.x * dy - axisX.y * dx) / det;
    float from = static_cast<float>(target.clipLeft);
    float to = static_cast<float>(target.clipRight - 1);
    if (!Narrow(rowU, uPerX, 0, 1, from, to) || !Narrow(rowV, vPerX, 0, 1, from, to)) {
      continue;
    }
    // One pixel of slack each way: the test below settles the pixels on the edges.
    const int first = std::max(static_cast<int>(std::floor(from)) - 1, target.clipLeft);
    const int last = std::min(static_cast<int>(std::ceil(to)) + 1, target.clipRight - 1);
    std::uint32_t* line = target.pixels + static_cast<std::ptrdiff_t>(row) * target.pitch;
    float u = rowU + uPerX * static_cast<float>(first);
    float v = rowV + vPerX * static_cast<float>(first);
    for (int x = first; x <= last; ++x, u += uPerX, v += vPerX) {
      // Pixel centres on the quad's far edges belong to the next quad, so 9-slice pieces tile.
      if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
      std::uint32_t r = 255, g = 255, b = 255, a = 255;
      if (texels != nullptr) {
        // Truncation is floor for the positive texel coordinates.
        const int tx = ClampToInt(source.x + u * source.width, left, right);
        const int ty = ClampToInt(source.y + v * source.height, bottom, top);
        const Color32& texel = texels[static_cast<std::size_t>(ty) * width + tx];
        if (texel.a == 0) continue;
        r = texel.r, g = texel.g, b = texel.b, a = texel.a;
      }
      // a 0 to 255 becomes 0 to 256, so an opaque texel at full tint stays whole.
      const std::uint32_t alpha = ((a + (a >> 7)) * tintA) >> 8;
      if (alpha == 0) continue;
      if (alpha >= 256) {  // an opaque texel under an opaque tint covers the pixel
        line[x] = 0xFF000000u | (((r * tintR) >> 8) << 16) | (((g * tintG) >> 8) << 8) | ((b * tintB) >> 8);
        continue;
      }
      line[x] = Blend(line[x], (r * tintR) >> 8, (g * tintG) >> 8, (b * tintB) >> 8, alpha);
    }
  }
}

}  // namespace engine::gfx
