/*
 * Puts a subcategory's pattern on the image of the same object, or hides that image. Awake hides
 * it first, so it stays hidden until Start or an outside caller passes ShowFor a node whose
 * pattern can be loaded.
 */
#include "game/services/SubCategoryBackground.h"

#include "engine/core/Templates.h"
#include "engine/ui/Image.h"
#include "game/core/GameController.h"
#include "game/resources/ResourcesManager.h"

namespace game {

void SubCategoryBackground::Deserialize(const engine::Json& fields, engine::TemplateContext&) {
  ofCurrentCategory = engine::fields::Bool(fields, "ofCurrentCategory", ofCurrentCategory);
}

void SubCategoryBackground::Awake() { ShowFor(nullptr); }

void SubCategoryBackground::Start() {
  GameController* controller = GameController::Instance();
  if (ofCurrentCategory && controller) ShowFor(&controller->CurrentCategory);
}

void SubCategoryBackground::ShowFor(const IResource* node) {
  auto* image = GetComponent<engine::ui::Image>();
  if (!image) return;
  std::shared_ptr<engine::gfx::Sprite> pattern;
  GameController* controller = GameController::Instance();
  if (node && controller && controller->HasResourcesManager()) {
    SubCategoryBackgroundResource background;
    background.SetResourceObject(*node);
    // Asked first: loading one that is not there would log a warning, and a store may have none.
    if (controller->ResourcesManager().IsAvailable(background)) {
      controller->ResourcesManager().LoadSync(background);
      pattern = background.GetFirst();
    }
  }
  // Each path that found no pattern arrives here with a null pointer, so a sprite from an earlier
  // node is replaced and the image disabled instead of going on showing the old subcategory.
  image->SetSprite(pattern);
  image->SetEnabled(static_cast<bool>(pattern));
}

}  // namespace game
