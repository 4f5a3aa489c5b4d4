/*
 * Switches music and sounds through the shared SoundsController and makes the pressed button show
 * the new state. The one-argument toggles for music or sounds pass the opposite of the current
 * state to their two-argument forms, which update the button before the controller. Without a
 * controller the toggles leave the button untouched too.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/OnOffSwitch.h"
#include "game/services/SoundIcon.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {

void Utils::ShiftImageAlpha(engine::ui::Button* button, float delta) {
  auto* image = button ? button->GetComponent<engine::ui::Image>() : nullptr;
  if (!image) return;
  engine::gfx::Color color = image->color();
  color.a += delta;
  image->SetColor(color);
}

void Utils::ToggleMusic(engine::ui::Button* button) {
  SoundsController* sounds = SoundsController::instance();
  if (sounds) ToggleMusic(button, !sounds->isMusic);
}

void Utils::ToggleMusic(engine::ui::Button* button, bool state) {
  SoundsController* sounds = SoundsController::instance();
  if (!sounds) return;
  ShowSwitchOf(button, state);
  sounds->SetMusic(state);
}

void Utils::ToggleSounds(engine::ui::Button* button) {
  SoundsController* sounds = SoundsController::instance();
  if (sounds) ToggleSounds(button, !sounds->isSounds);
}

void Utils::ToggleSounds(engine::ui::Button* button, bool state) {
  SoundsController* sounds = SoundsController::instance();
  if (!sounds) return;
  ShowSwitchOf(button, state);
  ShowSoundIcon(button, state);
  sounds->SetSound(state);
}

void Utils::ToggleSoundsAndMusic(engine::ui::Button* button) {
  SoundsController* sounds = SoundsController::instance();
  if (!sounds) return;
  // Only when both are off does a press switch them on; with music on and sounds off it mutes
  // both.
  const bool switchOn = !sounds->isMusic && !sounds->isSounds;
  // The shift is relative: an alpha of 1.0 drops to 0.5 on muting and returns to 1.0 on the next
  // unmuting.
  ShiftImageAlpha(button, switchOn ? 0.5f : -0.5f);
  ShowSoundIcon(button, switchOn);
  if (switchOn) {
    sounds->UnmuteAll();
  } else {
    sounds->MuteAll();
  }
}

}  // namespace game
