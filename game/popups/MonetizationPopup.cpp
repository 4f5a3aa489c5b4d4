#include "game/popups/MonetizationPopup.h"

#include "engine/ui/Button.h"

namespace game {

void MonetizationPopup::Deserialize(const engine::Json& fields, engine::TemplateContext& context) {
  context.Bind(fields, "watchAd", watchAd);
  context.Bind(fields, "iapBtn", iapBtn);
}

}  // namespace game
