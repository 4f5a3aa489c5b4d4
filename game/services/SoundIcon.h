#pragma once

namespace engine::ui {
class Button;
}

namespace game {

// Shows a sounds button's speaker as the sound is: playing or struck through while off. The
// picture is the button's child "Icon".
void ShowSoundIcon(engine::ui::Button* button, bool on);

}  // namespace game
