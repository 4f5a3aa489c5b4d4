/*
 * Computes the advert's pictures pixel by pixel instead of loading them. Each painter hands
 * Paint() a shader, which is called once per pixel centre; the finished texture is uploaded and
 * wrapped in a sprite. Shapes are signed distances in pixels that Coverage() turns into soft
 * edges, and Over() stacks them from back to front. Draw() paints the full set anew at each call,
 * so its result is meant to be kept and shared.
 */
#include "engine/ads/AdvertArt.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine::ads {
namespace {

using gfx::Color;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// The edges may come in falling order, which turns the ramp round, as Creative() does; they must
// differ, or the division has no meaning.
float Smooth(float edge0, float edge1, float x) {
  const float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// Coverage of a shape whose signed distance (pixels, negative inside) is `distance`: one pixel of
// anti-aliasing.
float Coverage(float distance) { return Clamp01(0.5f - distance); }

// Takes the point relative to the box's centre. Folding with fabs leaves one corner to solve:
// `outside` measures from the centre of that corner's circle, the min term gives the depth inside.
// For a 20 x 20 box of radius 2, the centre gives -8 - 2 = -10.
float RoundedBox(float x, float y, float halfWidth, float halfHeight, float radius) {
  const float qx = std::fabs(x) - halfWidth + radius, qy = std::fabs(y) - halfHeight + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  // The nearest point of the segment, clamped to its ends, which gives strokes round caps. The two
  // ends must differ, or this divides by zero.
  const float t = Clamp01(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// Paints `top` over `base` with coverage `alpha`.
Color Over(const Color& base, const Color& top, float alpha) {
  // Over an opaque base the result stays opaque, so the painters can layer freely and cut the
  // outline once at the end.
  const float a = Clamp01(alpha * top.a);
  return {base.r + (top.r - base.r) * a, base.g + (top.g - base.g) * a, base.b + (top.b - base.b) * a,
          base.a + (1 - base.a) * a};
}

using Shader = std::function<Color(float x, float y)>;  // pixel centre, origin bottom-left

std::shared_ptr<gfx::Sprite> Paint(int width, int height, const char* name, const Shader& shader,
                                   gfx::SliceBorder border = {}) {
  auto texture = gfx::Texture::Create(width, height, name);
  auto pixels = texture->Pixels();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = shader(x + 0.5f, y + 0.5f).ToColor32();
  // Comes after the loop, so that the upload has the finished pixels.
  texture->Upload();
  auto sprite = std::make_shared<gfx::Sprite>(gfx::Sprite::FromTexture(std::move(texture)));
  sprite->border = border;
  return sprite;
}

const Color kCoral{1.0f, 0.54f, 0.36f};
const Color kMagenta{0.88f, 0.28f, 0.55f};
const Color kViolet{0.42f, 0.30f, 1.0f};
const Color kNight{0.10f, 0.07f, 0.25f};
const Color kSun{1.0f, 0.89f, 0.60f};

// The brand gradient along t (0 coral, 0.5 magenta, 1 violet).
Color Brand(float t) {
  t = Clamp01(t);
  // Each half is stretched to the full 0 to 1 range: t = 0.25 is midway from coral to magenta,
  // 0.75 midway from magenta to violet.
  return t < 0.5f ? Color::Lerp(kCoral, kMagenta, t * 2) : Color::Lerp(kMagenta, kViolet, t * 2 - 1);
}

// A four-pointed sparkle at (cx, cy) of radius r, as coverage.
float Sparkle(float x, float y, float cx, float cy, float r) {
  const float dx = std::fabs(x - cx) / r, dy = std::fabs(y - cy) / r;
  const float star = std::sqrt(dx) + std::sqrt(dy);  // an astroid: thin rays, round centre
  // The scale by r makes the edge about as soft at any size. With r = 22, a `star` of 0.95 gives
  // 0.05 * 11 = 0.55.
  return Clamp01((1 - star) * r * 0.5f);
}

// The motif both the creative and the icon show, in a box of `width` × `height` pixels: a sun
// with a halo ring over two hills. Below the box the near hill goes on.
Color Landscape(float x, float y, float width, float height, Color sky) {
  const float u = x / width, v = y / height;
  Color c = sky;
  const float d = std::hypot(x - 0.62f * width, y - 0.58f * height);
  c = Over(c, Color::White().WithAlpha(0.16f), Coverage(d - 0.30f * width));
  // The ring is the set of points whose distance from the sun's centre is near 0.235 of the width:
  // at 480 pixels, a radius of 112.8 and 5.76 to either side.
  c = Over(c, Color::White().WithAlpha(0.55f), Coverage(std::fabs(d - 0.235f * width) - 0.012f * width));
  c = Over(c, kSun, Coverage(d - 0.16f * width));
  const float farHill = 0.32f + 0.08f * std::sin(u * 5.2f + 0.8f);
  // Heights are shares of the box, so the difference is multiplied back into pixels, the unit
  // Coverage() expects.
  c = Over(c, Color::Lerp(kViolet, kNight, 0.35f), Coverage((v - farHill) * height));
  const float nearHill = 0.20f + 0.10f * std::sin(u * 3.4f + 2.6f);
  c = Over(c, Color::Lerp(kNight, kViolet, 0.25f), Coverage((v - nearHill) * height));
  return c;
}

std::shared_ptr<gfx::Sprite> Creative() {
  constexpr float kWidth = 480, kHeight = 600, kRadius = 34;
  constexpr float kTextBand = 0.40f;  // the lower share of the card, dark, for the title
  return Paint(kWidth, kHeight, "AdvertCreative", [](float x, float y) {
    const float u = x / kWidth, v = y / kHeight;
    // The scene is lifted by 0.4 * 600 = 240 pixels and fills the 360 above. The gradient runs
    // from 0.1 at the top left to 1 at the bottom right.
    Color c = Landscape(x, y - kTextBand * kHeight, kWidth, (1 - kTextBand) * kHeight, Brand(0.1f + 0.5f * u + 0.4f * (1 - v)));
    // The falling ramp: no darkening from v = 0.52 up, half of it at 0.42, the full 0.94 from 0.32
    // down.
    c = Over(c, kNight, 0.94f * Smooth(kTextBand + 0.12f, kTextBand - 0.08f, v));
    c = Over(c, Color::White(), Sparkle(x, y, 0.18f * kWidth, 0.88f * kHeight, 22));
    c = Over(c, Color::White().WithAlpha(0.8f), Sparkle(x, y, 0.30f * kWidth, 0.78f * kHeight, 11));
    c = Over(c, Color::White().WithAlpha(0.7f), Sparkle(x, y, 0.88f * kWidth, 0.92f * kHeight, 14));
    // Set last, because it replaces the alpha of all layers with the card's rounded outline.
    c.a = Coverage(RoundedBox(x - kWidth / 2, y - kHeight / 2, kWidth / 2, kHeight / 2, kRadius));
    return c;
  });
}

std::shared_ptr<gfx::Sprite> Icon() {
  constexpr float kSize = 128;
  return Paint(kSize, kSize, "AdvertIcon", [](float x, float y) {
    Color c = Landscape(x, y, kSize, kSize, Brand(0.2f + 0.5f * x / kSize + 0.3f * (1 - y / kSize)));
    c.a = Coverage(RoundedBox(x - kSize / 2, y - kSize / 2, kSize / 2, kSize / 2, 28));
    return c;
  });
}

std::shared_ptr<gfx::Sprite> Backdrop() {
  // The colour depends on the height alone, so four columns are enough for an image stretched over
  // the screen.
  return Paint(4, 256, "AdvertBackdrop", [](float, float y) {
    const float v = y / 256;
    return Color::Lerp(Color{0.03f, 0.03f, 0.08f}, Color::Lerp(kNight, kViolet, 0.18f), Smooth(0, 1, v));
  });
}

std::shared_ptr<gfx::Sprite> BannerBack() {
  return Paint(256, 4, "AdvertBannerBack", [](float x, float) {
    return Color::Lerp(Color::Lerp(kNight, kViolet, 0.35f), Color::Lerp(kMagenta, kNight, 0.25f), x / 256);
  });
}

std::shared_ptr<gfx::Sprite> Pill() {
  constexpr int kSize = 66;
  return Paint(
      kSize, kSize, "AdvertPill",
      [](float x, float y) {
        // Half a pixel stays free on each side for the soft edge. Of the 66 pixels the borders
        // take 64, leaving two in the middle to stretch.
        return Color::White().WithAlpha(Coverage(RoundedBox(x - kSize / 2.0f, y - kSize / 2.0f, 32.5f, 32.5f, 32)));
      },
      {32, 32, 32, 32});
}

std::shared_ptr<gfx::Sprite> Disc() {
  constexpr int kSize = 128;
  return Paint(kSize, kSize, "AdvertDisc", [](float x, float y) {
    // The radius is 63, one pixel short of the edge, so the rim is not cut off.
    return Color::White().WithAlpha(Coverage(std::hypot(x - kSize / 2.0f, y - kSize / 2.0f) - kSize / 2.0f + 1));
  });
}

std::shared_ptr<gfx::Sprite> Cross() {
  constexpr int kSize = 64;
  constexpr float kArm = 17, kHalfStroke = 3.4f, kCentre = kSize / 2.0f;
  return Paint(kSize, kSize, "AdvertCross", [](float x, float y) {
    const float a = SegmentDistance(x, y, kCentre - kArm, kCentre - kArm, kCentre + kArm, kCentre + kArm);
    const float b = SegmentDistance(x, y, kCentre - kArm, kCentre + kArm, kCentre + kArm, kCentre - kArm);
    // The smaller distance joins both strokes into one shape, so their crossing is not painted
    // twice.
    return Color::White().WithAlpha(Coverage(std::min(a, b) - kHalfStroke));
  });
}

}  // namespace

AdvertArt AdvertArt::Draw() {
  // The order must match the fields of AdvertArt: they share one type, so a swap would still
  // compile.
  return {Creative(), Backdrop(), BannerBack(), Icon(), Pill(), Disc(), Cross()};
}

}  // namespace engine::ads
