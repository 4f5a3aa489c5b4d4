/*
 * Turns a label's text and style into a texture through one shared rasteriser and draws it as a
 * single quad. Settings stay in canvas units; Draw multiplies by Screen::Scale() to get pixels and
 * divides by it again to place the result. Draw and PreferredSize each keep their last result
 * beside a key of its inputs, so a setter only stores its value and the next call notices the
 * change.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Templates.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {
namespace {

// Relies on TextAnchor listing its values row by row: MiddleRight is 5, so 5 % 3 = 2 gives Right
// here and 5 / 3 = 1 gives Middle in Vertical.
gfx::HorizontalAlignment Horizontal(TextAnchor anchor) {
  switch (static_cast<int>(anchor) % 3) {
    case 0: return gfx::HorizontalAlignment::Left;
    case 1: return gfx::HorizontalAlignment::Center;
    default: return gfx::HorizontalAlignment::Right;
  }
}

gfx::VerticalAlignment Vertical(TextAnchor anchor) {
  switch (static_cast<int>(anchor) / 3) {
    case 0: return gfx::VerticalAlignment::Top;
    case 1: return gfx::VerticalAlignment::Middle;
    default: return gfx::VerticalAlignment::Bottom;
  }
}

// Never zero: 14 units at scale 0.01 round to 0 and become 1.
int ScaledSize(int units, float pixelsPerUnit) {
  return std::max(1, static_cast<int>(std::lround(units * pixelsPerUnit)));
}

}  // namespace

gfx::TextRasterizer& Text::Rasterizer() {
  static gfx::TextRasterizer rasterizer(1024);
  return rasterizer;
}

gfx::TextStyle Text::Style(float pixelsPerUnit) const {
  gfx::TextStyle style;
  style.fontPath = ResolveFont(font_);
  style.size = ScaledSize(bestFit_ ? maxSize_ : fontSize_, pixelsPerUnit);
  style.horizontal = Horizontal(alignment_);
  style.vertical = Vertical(alignment_);
  style.lineSpacing = lineSpacing_;
  style.wrap = wrap_;
  style.bestFit = bestFit_;
  style.minSize = ScaledSize(minSize_, pixelsPerUnit);
  return style;
}

Vec2 Text::PreferredSize(float width) const {
  if (text_.empty()) return {};
  // One pixel per unit makes the measured size come out in canvas units, whatever the window's
  // scale.
  gfx::TextStyle style = Style(1);
  style.bestFit = false;
  style.size = std::max(1, fontSize_);
  const float wrapWidth = wrap_ ? std::max(0.0f, width) : 0.0f;
  MeasureKey key{text_, style.fontPath, style.size, wrapWidth, wrap_, lineSpacing_};
  if (!measuredValid_ || !(key == measureKey_)) {
    measured_ = Rasterizer().Measure(text_, style, {wrapWidth, 0});
    measureKey_ = std::move(key);
    measuredValid_ = true;
  }
  return measured_;
}

int Text::FittedSize(int largest) const {
  const float pixelsPerUnit = Screen::Scale();
  gfx::TextStyle style = Style(pixelsPerUnit);
  if (style.fontPath.empty() || pixelsPerUnit <= 0) return largest;
  style.size = ScaledSize(largest, pixelsPerUnit);
  style.bestFit = true;
  const int pixels = Rasterizer().FittedSize(text_, style, rect().rect().size() * pixelsPerUnit);
  // Returned as is, since converting back could lose a unit: 14 at scale 1.3 is 18 pixels, and 18
  // / 1.3 floors to 13.
  if (pixels >= style.size) return largest;
  // Rounded down, so that the size drawn at this scale is never above the one that fitted.
  return std::min(largest, std::max(minSize_, static_cast<int>(std::floor(static_cast<float>(pixels) / pixelsPerUnit))));
}

void Text::Draw(gfx::Renderer& renderer, const gfx::Color& color, Vec2 screenOffset) {
  const float pixelsPerUnit = Screen::Scale();
  const Rect local = rect().rect();
  const Vec2 box = local.size() * pixelsPerUnit;
  const gfx::TextStyle style = Style(pixelsPerUnit);
  if (style.fontPath.empty()) return;

  // Colour and vertical alignment are not in the key: both are applied on every draw below, so
  // changing them keeps the texture.
  RasterKey key{text_, style.fontPath, style.size, box, pixelsPerUnit, static_cast<int>(style.horizontal),
                style.wrap, style.bestFit, style.minSize, style.lineSpacing};
  if (!(key == rasterKey_)) {
    const gfx::TextBlock* block = Rasterizer().Rasterize(text_, style, box);
    // A null block is remembered too: with the key stored, the rasteriser is not asked again until
    // an input changes.
    texture_ = block ? block->texture : nullptr;
    blockPixels_ = block ? Vec2{static_cast<float>(block->width), static_cast<float>(block->height)} : Vec2{};
    rasterKey_ = std::move(key);
  }
  if (!texture_) return;

  const Vec2 offset = gfx::TextRasterizer::AlignmentOffset(blockPixels_, box, style.horizontal, style.vertical);
  const Vec2 size = blockPixels_ / pixelsPerUnit;
  const float left = local.x + offset.x / pixelsPerUnit;
  // Canvas y points up, but the offset runs down from the box's top edge. With the rect from -50
  // to 50, scale 2 and an offset of 70 pixels, top is 50 - 35 = 15.
  const float top = local.y + local.height - offset.y / pixelsPerUnit;
  const Rect placed{left, top - size.y, size.x, size.y};
  renderer.DrawQuad(texture_.get(), {0, 0, blockPixels_.x, blockPixels_.y}, ScreenQuad(placed, screenOffset), color);
}

// Current values serve as the fallbacks. The caches need no clearing, because their keys are
// compared on the next use.
void Text::Deserialize(const Json& json, TemplateContext& context) {
  Graphic::Deserialize(json, context);
  text_ = engine::fields::String(json, "text", text_);
  font_ = engine::fields::String(json, "font", font_);
  fontSize_ = engine::fields::Int(json, "fontSize", fontSize_);
  alignment_ = fields::Anchor(json, "alignment", alignment_, context);
  wrap_ = engine::fields::Bool(json, "wrap", wrap_);
  lineSpacing_ = engine::fields::Float(json, "lineSpacing", lineSpacing_);
  bestFit_ = engine::fields::Bool(json, "bestFit", bestFit_);
  minSize_ = engine::fields::Int(json, "minSize", minSize_);
  maxSize_ = engine::fields::Int(json, "maxSize", maxSize_);
}

}  // namespace engine::ui
