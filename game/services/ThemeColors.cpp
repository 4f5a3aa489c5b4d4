#include "game/services/ThemeColors.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"

namespace game {

void BaseThemeColor::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  key = static_cast<ThemeColorEnum>(engine::fields::Int(fields, "key", static_cast<int>(key)));
  applyTransparency = engine::fields::Float(fields, "applyTransparency", applyTransparency);
}

void BaseThemeColor::Start() { StartCoroutine(Apply()); }

void BaseThemeColor::ChangeColor(ThemeColorEnum newKey) {
  key = newKey;
  if (gameObject().activeInHierarchy()) StartCoroutine(Apply());
}

engine::Task BaseThemeColor::Apply() {
  if (!GameController::Instance()) {
    co_yield nullptr;
    co_return;
  }
  while (!GameController::Instance() || !GameController::Instance()->IsSettingsReady()) co_yield nullptr;
  engine::gfx::Color themed;
  try {
    themed = GameController::Instance()->GetColor(key);
  } catch (const std::exception& error) {
    engine::log::Error(error.what());
    co_return;
  }
  if (applyTransparency >= 0) themed.a = applyTransparency;
  SetColor(themed);
  const auto callbacks = OnColorApplied;
  for (const auto& callback : callbacks) callback();
}

engine::ui::Image* SpriteColor::Image() const { return GetComponent<engine::ui::Image>(); }
void SpriteColor::SetColor(const engine::gfx::Color& value) {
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
