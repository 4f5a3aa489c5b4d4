/*
 * Start paints the image with the level colour, adjusted by the two apply fields, and remembers
 * the result in memoColor. Update then moves the image's current colour towards a target while
 * transitionProgress is above zero. That target is memoColor or a theme colour asked from
 * GameController, so Start has to run before a blend back makes sense.
 */
#include "game/services/LevelColor.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/level/LevelFrontendController.h"

namespace game {

void LevelColor::Deserialize(const engine::Json& fields, engine::TemplateContext&) {
  applyTransparency = engine::fields::Float(fields, "applyTransparency", applyTransparency);
  applyLight = engine::fields::Float(fields, "applyLight", applyLight);
  transitionTarget = engine::fields::Int(fields, "transitionTarget", transitionTarget);
  transitionProgress = engine::fields::Float(fields, "transitionProgress", transitionProgress);
}

engine::ui::Image* LevelColor::Image() const { return GetComponent<engine::ui::Image>(); }

void LevelColor::Start() {
  engine::ui::Image* image = Image();
  if (!image) return;
  engine::gfx::Color color = LevelFrontendController::levelColor;
  // Zero is a real alpha here and makes the image fully transparent; a negative value keeps the
  // level colour's own alpha.
  if (applyTransparency >= 0) color.a = applyTransparency;
  image->SetColor(color);
  memoColor = color;
  if (applyLight > 0) {
    color.r += applyLight;
    color.g += applyLight;
    color.b += applyLight;
    image->SetColor(color);
    memoColor = color;
  }
}

void LevelColor::Update() {
  // Written as a negation so that NaN stops here as well as zero and negative values.
  if (!(transitionProgress > 0)) return;
  engine::ui::Image* image = Image();
  if (!image) return;
  engine::gfx::Color target = memoColor;
  if (transitionTarget >= 0) {
    GameController* controller = GameController::Instance();
    if (!controller) return;
    try {
      target = controller->GetColor(static_cast<ThemeColorEnum>(transitionTarget));
    } catch (const std::exception&) {
      engine::log::Warning("There is no such theme color: transitionTarget");
      return;
    }
    if (applyTransparency >= 0) target.a = applyTransparency;
  }
  const engine::gfx::Color current = image->color();
  const float dr = target.r - current.r, dg = target.g - current.g, db = target.b - current.b, da = target.a - current.a;
  if (dr * dr + dg * dg + db * db + da * da < 1e-10f) return;
  // The step is a share of the gap that remains: at 0.5 a channel going from 0 to 1 passes 0.5,
  // 0.75, 0.875 on successive frames, while 1 covers the gap in one.
  const float t = std::clamp(transitionProgress, 0.0f, 1.0f);
  image->SetColor({current.r + dr * t, current.g + dg * t, current.b + db * t, current.a + da * t});
}

}  // namespace game
