/*
 * Applies theme colours to images, texts and outlines once the theme is known. Start and
 * ChangeColor both launch Apply, which waits, looks up the colour for the key, passes it to the
 * virtual SetColor and then runs the OnColorApplied hooks. Each subclass forwards the colour to
 * its own kind of UI element.
 */
#include "game/services/ThemeColors.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/LoadingManager.h"

namespace game {

bool IsThemeKnown() {
  const GameController* controller = GameController::Instance();
  if (!controller) return false;
  const LoadingManager* loading = controller->LoadingManager();
  return controller->IsSettingsReady() || (loading && loading->IsError);
}

engine::gfx::Color ThemeColorOf(ThemeColorEnum key) {
  const GameController* controller = GameController::Instance();
  if (controller && controller->IsSettingsReady()) return controller->GetColor(key);
  return BuiltInThemeColor(key);
}

ThemeColorEnum ReadableTextKey(const engine::gfx::Color& background) {
  const float light = ContrastRatio(ThemeColorOf(ThemeColorEnum::LightText), background);
  const float dark = ContrastRatio(ThemeColorOf(ThemeColorEnum::DarkText), background);
  // A tie goes to the light text.
  return light >= dark ? ThemeColorEnum::LightText : ThemeColorEnum::DarkText;
}

void BaseThemeColor::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  key = static_cast<ThemeColorEnum>(engine::fields::Int(fields, "key", static_cast<int>(key)));
  applyTransparency = engine::fields::Float(fields, "applyTransparency", applyTransparency);
}

void BaseThemeColor::Start() { StartCoroutine(Apply()); }

void BaseThemeColor::ChangeColor(ThemeColorEnum newKey) {
  key = newKey;
  // Several Apply runs may be waiting at once; each reads the key only after its wait, so they all
  // end on the newest one.
  if (gameObject().activeInHierarchy()) StartCoroutine(Apply());
}

engine::Task BaseThemeColor::Apply() {
  // Without a controller the theme would never become known, so the run ends after one yield, with
  // no colour set and no hook called.
  if (!GameController::Instance()) {
    co_yield nullptr;
    co_return;
  }
  while (!IsThemeKnown()) co_yield nullptr;
  engine::gfx::Color themed;
  try {
    themed = ThemeColorOf(key);
  } catch (const std::exception& error) {
    engine::log::Error(error.what());
    co_return;
  }
  // A negative value, the default, keeps the theme colour's own alpha; 0 or more replaces it, so 0
  // makes the element fully transparent.
  if (applyTransparency >= 0) themed.a = applyTransparency;
  SetColor(themed);
  // Iterates over a copy, so a hook that adds another to the list cannot invalidate the loop.
  // Hooks run after SetColor because it overwrites the opacity they may adjust.
  const auto callbacks = OnColorApplied;
  for (const auto& callback : callbacks) callback();
}

engine::ui::Image* SpriteColor::Image() const { return GetComponent<engine::ui::Image>(); }
void SpriteColor::SetColor(const engine::gfx::Color& value) {
  // The base stores the value first, so Color() reports it even when the element has no Image.
  BaseThemeColor::SetColor(value);
  if (auto* image = Image()) image->SetColor(value);
}

engine::ui::Text* TextColor::Text() const { return GetComponent<engine::ui::Text>(); }
void TextColor::SetColor(const engine::gfx::Color& value) {
  BaseThemeColor::SetColor(value);
  if (auto* text = Text()) text->SetColor(value);
}

engine::ui::Outline* OutlineColor::Outline() const { return GetComponent<engine::ui::Outline>(); }
void OutlineColor::SetColor(const engine::gfx::Color& value) {
  BaseThemeColor::SetColor(value);
  if (auto* outline = Outline()) outline->SetEffectColor(value);
}

}  // namespace game
