/*
 * Holds a sprite and its display settings, and turns them into at most one renderer call per draw:
 * a solid quad, a nine-slice, a partial fill or a plain quad. The sprite arrives through either
 * setter or through the JSON fields, and its path is kept just as long as it describes the current
 * sprite. When a material is set, its result replaces the texture, while source rects and borders
 * still come from the sprite.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiFields.h"

namespace engine::ui {

void Image::SetSprite(std::shared_ptr<gfx::Sprite> sprite) {
  sprite_ = std::move(sprite);
  // A path left from an earlier lookup would make spriteName() report the wrong sprite.
  spritePath_.clear();
}

void Image::SetSpritePath(const std::string& path) {
  sprite_ = ResolveSprite(path);
  spritePath_ = sprite_ ? path : std::string();
  if (!sprite_) log::Warning("Image: no sprite at '" + path + "'");
}

std::string Image::spriteName() const {
  if (!spritePath_.empty()) return spritePath_;
  if (sprite_ && sprite_->texture) return sprite_->texture->Name();
  return {};
}

// Draw multiplies both the quad and the source rect by this amount, so a value above 1 would
// sample beyond the sprite's rect.
void Image::SetFillAmount(float amount) { fillAmount_ = Clamp01(amount); }

Vec2 Image::NativeSize() const { return sprite_ ? sprite_->rect.size() : Vec2{}; }

void Image::SetNativeSize() {
  // Without a sprite NativeSize() is zero; returning here keeps the current size instead of
  // collapsing the rect.
  if (!sprite_) return;
  rect().SetSizeWithCurrentAnchors(0, sprite_->rect.width);
  rect().SetSizeWithCurrentAnchors(1, sprite_->rect.height);
}

Rect Image::AspectFittedRect(const Rect& local) const {
  const Vec2 native = NativeSize();
  // Guards both divisions below; a missing sprite ends here too, since its native size is zero.
  if (native.x <= 0 || native.y <= 0 || local.width <= 0 || local.height <= 0) return local;
  const float spriteAspect = native.x / native.y;
  Rect fitted = local;
  // The pivot decides how the spare room is split: a 50x50 sprite in a 200x100 rect becomes 100
  // wide, and a pivot x of 0.5 moves it right by 50.
  const Vec2 pivot = rect().pivot();
  if (local.width / local.height > spriteAspect) {
    fitted.width = local.height * spriteAspect;
    fitted.x += (local.width - fitted.width) * pivot.x;
  } else {
    fitted.height = local.width / spriteAspect;
    fitted.y += (local.height - fitted.height) * pivot.y;
  }
  return fitted;
}

void Image::Draw(gfx::Renderer& renderer, const gfx::Color& color, Vec2 screenOffset) {
  const Rect local = rect().rect();
  if (!sprite_ || !sprite_->texture) {
    renderer.DrawQuad(nullptr, {}, ScreenQuad(local, screenOffset), color);
    return;
  }
  const std::shared_ptr<gfx::Texture> texture = material_ ? material_->Apply(sprite_->texture) : sprite_->texture;
  if (!texture) return;
  const Rect& source = sprite_->rect;

  // A sliced image whose sprite has no border falls through to the plain quad at the end, where
  // preserveAspect_ applies.
  if (type_ == Type::Sliced && !sprite_->border.IsZero()) {
    const gfx::Sprite* drawn = sprite_.get();
    if (texture != sprite_->texture) {
      // Kept from frame to frame, so the pieces' visibility is worked out once, not every draw.
      materialSprite_.texture = texture;
      materialSprite_.rect = sprite_->rect;
      materialSprite_.pivot = sprite_->pivot;
      materialSprite_.border = sprite_->border;
      drawn = &materialSprite_;
    }
    // Squashed along one axis (a bar growing by its width), the rounded corners keep the size the
    // other axis gives them rather than flattening into square ones; too narrow a quad still
    // shrinks them to fit.
    const Vec3 lossy = rect().lossyScale();
    // Absolute values keep the scale positive when the object is mirrored; a scale of (0.2, 1)
    // gives 1.
    const float worldScale = std::max(std::fabs(lossy.x), std::fabs(lossy.y));
    renderer.Draw9Slice(*drawn, ScreenQuad(local, screenOffset), color,
                        Screen::Scale() * worldScale / std::max(0.001f, pixelsPerUnitMultiplier_));
    return;
  }
  if (type_ == Type::Filled) {
    if (fillAmount_ <= 0) return;
    Rect part = local;
    Rect partSource = source;
    // Quad and source shrink by the same fraction, so the picture is revealed rather than
    // squashed. At 0.25, a 200 wide rect and a 64 wide source become 50 and 16; with origin 1 they
    // start 150 and 48 further along. Any origin other than 1 fills from the low edge.
    if (fillMethod_ == FillMethod::Horizontal) {
      part.width = local.width * fillAmount_;
      partSource.width = source.width * fillAmount_;
      if (fillOrigin_ == 1) {
        part.x = local.x + local.width - part.width;
        partSource.x = source.x + source.width - partSource.width;
      }
    } else {
      part.height = local.height * fillAmount_;
      partSource.height = source.height * fillAmount_;
      if (fillOrigin_ == 1) {
        part.y = local.y + local.height - part.height;
        partSource.y = source.y + source.height - partSource.height;
      }
    }
    renderer.DrawQuad(texture.get(), partSource, ScreenQuad(part, screenOffset), color);
    return;
  }
  const Rect shown = preserveAspect_ ? AspectFittedRect(local) : local;
  renderer.DrawQuad(texture.get(), source, ScreenQuad(shown, screenOffset), color);
}

void Image::Deserialize(const Json& json, TemplateContext& context) {
  Graphic::Deserialize(json, context);
  const std::string path = engine::fields::String(json, "sprite");
  // Skipping an empty path keeps the current sprite and avoids a warning for images meant to be a
  // solid colour.
  if (!path.empty()) SetSpritePath(path);
  type_ = fields::Enum(json, "imageType", {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}},
                       type_, context);
  fillMethod_ = fields::Enum(json, "fillMethod",
                             {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}},
                             fillMethod_, context);
  SetFillAmount(engine::fields::Float(json, "fillAmount", fillAmount_));
  fillOrigin_ = engine::fields::Int(json, "fillOrigin", fillOrigin_);
  preserveAspect_ = engine::fields::Bool(json, "preserveAspect", preserveAspect_);
  pixelsPerUnitMultiplier_ = engine::fields::Float(json, "pixelsPerUnitMultiplier", pixelsPerUnitMultiplier_);
}

}  // namespace engine::ui
