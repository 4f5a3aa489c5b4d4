/*
 * Tells whether music or sounds are on and shows a given state on a button through its alpha and
 * the sprite of its "Icon" child.
 */
#include "game/services/SoundIcon.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {

bool MusicOrSoundsOn() {
  // No player counts as off.
  const SoundsController* player = SoundsController::instance();
  return player && (player->isMusic || player->isSounds);
}

void ShowSoundIcon(engine::ui::Button* button, bool on) {
  engine::Object* icon = button ? button->gameObject().Find("Icon") : nullptr;
  auto* image = icon ? icon->GetComponent<engine::ui::Image>() : nullptr;
  if (!image) return;
  image->SetSpritePath(on ? "ui/sound_on" : "ui/sound_off");
}

void ShowSoundState(engine::ui::Button* button, bool on) {
  if (auto* image = button ? button->GetComponent<engine::ui::Image>() : nullptr) {
    const float alpha = image->color().a;
    // A shift is asked for only when alpha is not yet at its goal, 1 for on and 0.5 for off, so
    // repeating a state does not shift twice.
    if (on && alpha != 1.0f) {
      Utils::ShiftImageAlpha(button, 0.5f);
    } else if (!on && alpha != 0.5f) {
      Utils::ShiftImageAlpha(button, -0.5f);
    }
  }
  ShowSoundIcon(button, on);
}

}  // namespace game
