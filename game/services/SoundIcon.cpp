#include "game/services/SoundIcon.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace game {

void ShowSoundIcon(engine::ui::Button* button, bool on) {
  engine::Object* icon = button ? button->gameObject().Find("Icon") : nullptr;
  auto* image = icon ? icon->GetComponent<engine::ui::Image>() : nullptr;
  if (!image) return;
  image->SetSpritePath(on ? "ui/sound_on" : "ui/sound_off");
}

}  // namespace game
