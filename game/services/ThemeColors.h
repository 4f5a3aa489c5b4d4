#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/gfx/Color.h"
#include "game/services/ThemeColor.h"

namespace engine::ui {
class Image;
class Text;
class Outline;
}  // namespace engine::ui

namespace game {

// True once the colours can be known: the game settings are loaded, or loading failed before them
// and the built-in palette stands in.
bool IsThemeKnown();
// The colour of `key` once IsThemeKnown(): the settings' (failing like GetColor for a key they
// lack), or the built-in one when the settings never came.
engine::gfx::Color ThemeColorOf(ThemeColorEnum key);
// Of the theme's two text colours, the one that reads better on `background`.
ThemeColorEnum ReadableTextKey(const engine::gfx::Color& background);

// Gives its element the theme colour of `key` once the theme is known (IsThemeKnown), and again
// after every ChangeColor. Owners may hook OnColorApplied to adjust the colour after each application.
class BaseThemeColor : public engine::Component {
 public:
  void Deserialize(const engine::Json& fields, engine::TemplateContext& context) override;

  void ChangeColor(ThemeColorEnum newKey);
  virtual engine::gfx::Color Color() const { return color; }
  virtual void SetColor(const engine::gfx::Color& value) { color = value; }

  ThemeColorEnum key = ThemeColorEnum::Primary;
  float applyTransparency = -1;
  std::vector<std::function<void()>> OnColorApplied;

 protected:
  void Start() override;

 private:
  engine::Task Apply();

  engine::gfx::Color color;
};

class SpriteColor : public BaseThemeColor {
  ENGINE_COMPONENT("SpriteColor")

 public:
  engine::ui::Image* Image() const;
  void SetColor(const engine::gfx::Color& value) override;
};

class TextColor : public BaseThemeColor {
  ENGINE_COMPONENT("TextColor")

 public:
  engine::ui::Text* Text() const;
  void SetColor(const engine::gfx::Color& value) override;
};

class OutlineColor : public BaseThemeColor {
  ENGINE_COMPONENT("OutlineColor")

 public:
  engine::ui::Outline* Outline() const;
  void SetColor(const engine::gfx::Color& value) override;
};

}  // namespace game
