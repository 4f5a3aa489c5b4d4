/*
 * Turns quads, 9-slice sprites and clip rects into calls on the back end's Clear, Draw, ApplyClip
 * and Present. Draw9Slice cuts a bordered sprite into up to nine pieces and sends them through
 * DrawQuad, which drops what cannot show, counts the rest and snaps upright quads to whole pixels.
 * Clips form a stack in which an entry is already intersected with those below it, so the back end
 * needs just the top one. BeginFrame and EndFrame bracket the drawing, and both empty a stack left
 * over.
 */
#include "engine/gfx/Renderer.h"

#include <cmath>

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace engine::gfx {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x);
  const float top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float bottom = std::min(a.y + a.height, b.y + b.height);
  // Rects that do not meet get size zero instead of a negative one: spans 0 to 10 and 20 to 30
  // give 10 - 20 = -10, clamped to 0.
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

// An opaque texel under an opaque tint, as the software blitters make it: bytes multiplied, truncated.
Color TintedSolid(Color32 texel, Color tint) {
  const auto channel = [](std::uint8_t value, float tintChannel) {
    // A texel of 200 under a tint byte of 128 gives 25600 / 255 = 100 in whole numbers, and only
    // then becomes a fraction.
    return static_cast<float>(value * Color::ToByte(tintChannel) / 255) / 255.0f;
  };
  return {channel(texel.r, tint.r), channel(texel.g, tint.g), channel(texel.b, tint.b), 1.0f};
}

bool AlmostEqual(float a, float b) { return std::fabs(a - b) < 1e-3f; }

// Upright quads land on whole pixels, each edge rounded on its own: back ends cut fractions their
// own way (the software renderer truncates a left edge and a width apart, which opens a pixel
// between neighbours), and quads that share an edge must share its pixel column or row exactly.
Quad OnWholePixels(const Quad& c) {
  // The bottom and top edges must be level and the sides vertical. A mirrored quad passes; one
  // turned by 90 degrees does not and keeps its fractions.
  const bool upright = AlmostEqual(c[0].y, c[1].y) && AlmostEqual(c[2].y, c[3].y) && AlmostEqual(c[0].x, c[3].x) &&
                       AlmostEqual(c[1].x, c[2].x);
  if (!upright) return c;
  // Spans 10.4 to 20.6 and 20.6 to 30.2 become 10 to 21 and 21 to 30, still sharing their edge.
  const float left = std::round(c[0].x), right = std::round(c[1].x);
  const float bottom = std::round(c[0].y), top = std::round(c[3].y);
  return {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}};
}

}  // namespace

Renderer::Renderer() : stats_(std::make_shared<RenderStats>()) {}

Renderer::~Renderer() = default;

Quad Renderer::Corners(const Rect& r) {
  return {Vec2{r.x, r.y + r.height}, Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y}};
}

void Renderer::BeginFrame(Color clearColor) {
  if (!clips_.empty()) {
    log::Warning("Renderer: a clip rect was pushed and never popped");
    clips_.clear();
  }
  // Lifted before Clear, so that no clip from the last frame is in force while the frame is
  // cleared.
  ApplyClip(nullptr);
  // Only this counter starts again with each frame; the others keep running.
  stats_->drawCalls = 0;
  Clear(clearColor);
}

// The early returns come before the count, so drawCalls holds only quads handed to Draw. The
// source rect is checked only with a texture, because solid fills pass an empty one.
void Renderer::DrawQuad(const Texture* texture, const Rect& source, const Quad& corners, Color color) {
  if (color.a <= 0.0f) return;
  if (!clips_.empty() && (clips_.back().width <= 0 || clips_.back().height <= 0)) return;
  if (texture != nullptr && (texture->Empty() || source.width <= 0 || source.height <= 0)) return;
  ++stats_->drawCalls;
  Draw(texture, source, OnWholePixels(corners), color);
}

void Renderer::Draw9Slice(const Sprite& sprite, const Quad& corners, Color color, float borderScale) {
  const Texture* texture = sprite.texture.get();
  if (sprite.border.IsZero()) {
    DrawQuad(texture, sprite.rect, corners, color);
    return;
  }
  // The pieces are built from the bottom-left corner along the quad's own two edges, so they
  // follow its rotation and mirroring.
  const Vec2 origin = corners[0];
  const Vec2 axisX = corners[1] - corners[0];
  const Vec2 axisY = corners[3] - corners[0];
  const float width = axisX.Length();
  const float height = axisY.Length();
  if (width <= 0 || height <= 0) return;

  float left = sprite.border.left * borderScale, right = sprite.border.right * borderScale;
  float bottom = sprite.border.bottom * borderScale, top = sprite.border.top * borderScale;
  // Both borders shrink by one factor and keep their ratio: 20 and 40 in a width of 30 become 10
  // and 20, leaving no middle.
  if (left + right > width) {
    const float shrink = width / (left + right);
    left *= shrink;
    right *= shrink;
  }
  if (bottom + top > height) {
    const float shrink = height / (bottom + top);
    bottom *= shrink;
    top *= shrink;
  }
  const Rect& r = sprite.rect;
  // Source cuts use the border as stored, while the fractions use the scaled and shrunk one.
  // Borders of 10 and 20 on a width of 100 put the cuts at 0, 0.1, 0.8 and 1.
  const float sourceX[4] = {r.x, r.x + sprite.border.left, r.x + r.width - sprite.border.right, r.x + r.width};
  const float sourceY[4] = {r.y, r.y + sprite.border.bottom, r.y + r.height - sprite.border.top, r.y + r.height};
  const float fractionX[4] = {0, left / width, 1 - right / width, 1};
  const float fractionY[4] = {0, bottom / height, 1 - top / height, 1};
  // Upright pieces land on whole pixels in DrawQuad, so neighbouring pieces neither gap nor overlap.
  const bool upright = axisX.y == 0 && axisY.x == 0;
  auto at = [&](int i, int j) { return origin + axisX * fractionX[i] + axisY * fractionY[j]; };

  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      // Skips pieces without area, such as the column of a border that is zero.
      if (fractionX[i + 1] <= fractionX[i] || fractionY[j + 1] <= fractionY[j]) continue;
      const Rect source{sourceX[i], sourceY[j], sourceX[i + 1] - sourceX[i], sourceY[j + 1] - sourceY[j]};
      if (texture != nullptr && (source.width <= 0 || source.height <= 0)) continue;
      const Quad piece{at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
      if (fastPaths_) {
        if (!sprite.SliceVisible(i, j)) continue;
        // A solid middle needs no texture: a fill is far cheaper than a stretched, blended copy.
        const std::optional<Color32> solid =
            upright && Color::ToByte(color.a) == 255 ? sprite.SliceSolidColor(i, j) : std::nullopt;
        if (solid) {
          // TintedSolid returns full alpha, so this path is taken only when the tint's alpha byte
          // is 255.
          DrawQuad(nullptr, {}, piece, TintedSolid(*solid, color));
          continue;
        }
      }
      DrawQuad(texture, source, piece, color);
    }
  }
}

void Renderer::PushClip(const Rect& screenRect) {
  // Storing the intersection means a nested clip can only narrow the outer one, and PopClip gets
  // the outer one back without recomputing it.
  clips_.push_back(clips_.empty() ? screenRect : Intersect(clips_.back(), screenRect));
  // The pointer leads into clips_, so it is good only until the stack changes.
  ApplyClip(&clips_.back());
}

void Renderer::PopClip() {
  if (clips_.empty()) {
    log::Warning("Renderer: PopClip without a matching PushClip");
    return;
  }
  clips_.pop_back();
  ApplyClip(clips_.empty() ? nullptr : &clips_.back());
}

void Renderer::EndFrame() {
  if (!clips_.empty()) {
    log::Warning("Renderer: a clip rect was pushed and never popped");
    // The stack is emptied and the back end's clip lifted before Present runs.
    clips_.clear();
    ApplyClip(nullptr);
  }
  Present();
}

}  // namespace engine::gfx
