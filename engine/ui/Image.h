#pragma once

#include <memory>
#include <string>

#include "engine/gfx/Material.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A picture: a sprite drawn over the rect (or a solid colour without one), stretched, 9-sliced
// or partly filled, tinted by its colour.
class Image : public Graphic {
  ENGINE_COMPONENT("Image")
 public:
  enum class Type { Simple, Sliced, Filled };
  // Filled images grow from the fill origin: Left (0) or Right (1) for horizontal fills,
  // Bottom (0) or Top (1) for vertical ones.
  enum class FillMethod { Horizontal, Vertical };

  const std::shared_ptr<gfx::Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<gfx::Sprite> sprite);
  // The sprite's asset path when it came from one, otherwise its texture's name.
  std::string spriteName() const;
  // Looks the sprite up by asset path; logs and clears it when nothing is found.
  void SetSpritePath(const std::string& path);

  Type type() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value) { preserveAspect_ = value; }
  // Sliced borders are drawn at sprite pixels × this, in canvas units.
  float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
  void SetPixelsPerUnitMultiplier(float value) { pixelsPerUnitMultiplier_ = value; }

  const std::shared_ptr<gfx::Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<gfx::Material> material) { material_ = std::move(material); }

  // The sprite's pixel size (one pixel a unit); zero without a sprite.
  Vec2 NativeSize() const;
  void SetNativeSize();

  void Draw(gfx::Renderer& renderer, const gfx::Color& color, Vec2 screenOffset) override;
  void Deserialize(const Json& fields, TemplateContext& context) override;

 protected:
  // A solid fill, or a whole opaque picture stretched over the rect.
  bool FillsRectOpaquely() const override {
    if (!sprite_ || !sprite_->texture) return true;
    return type_ == Type::Simple && !preserveAspect_ && !material_ && sprite_->texture->IsOpaque();
  }

 private:
  Rect AspectFittedRect(const Rect& local) const;

  std::shared_ptr<gfx::Sprite> sprite_;
  std::string spritePath_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool preserveAspect_ = false;
  float pixelsPerUnitMultiplier_ = 1;
  std::shared_ptr<gfx::Material> material_;
  gfx::Sprite materialSprite_;  // the sliced sprite over the material's picture
};

}  // namespace engine::ui
