/*
 * Adds a touch area as a child of the button when it awakes, using the size read from the
 * template.
 */
#include "game/menus/EncreaseTapArea.h"

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/ui/TouchArea.h"

namespace game {

void EncreaseTapArea::Deserialize(const engine::Json& fields, engine::TemplateContext&) {
  width = engine::fields::Float(fields, "width", width);
  height = engine::fields::Float(fields, "height", height);
}

void EncreaseTapArea::Awake() {
  engine::Object* zone = gameObject().CreateChild("Button Hit Zone");
  engine::RectTransform& rect = zone->rect();
  // Both anchors share one point, so the size delta is the zone's full size whatever the button's
  // own: a width of 80 gives 80 units.
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0, 0});
  rect.SetLocalScale({1, 1, 1});
  rect.SetSizeDelta({width, height});
  zone->AddComponent<engine::ui::TouchArea>();
}

}  // namespace game
