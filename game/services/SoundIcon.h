#pragma once

namespace engine::ui {
class Button;
}

namespace game {

// Shows a sounds button's speaker as the sound is: playing or struck through while off. The
// picture is the button's child "Icon".
void ShowSoundIcon(engine::ui::Button* button, bool on);

// Whether music or sounds play: what every sounds button shows. Without a sounds controller
// nothing plays.
bool MusicOrSoundsOn();

// Brings a sounds button to the state's whole look: full or dimmed, and its speaker.
void ShowSoundState(engine::ui::Button* button, bool on);

}  // namespace game
