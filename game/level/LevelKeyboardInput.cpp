#include "game/level/LevelKeyboardInput.h"

#include "engine/core/Unicode.h"
#include "engine/input/Input.h"
#include "game/level/Letter.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"
#include "game/services/Utils.h"

namespace game {

void LevelKeyboardInput::Update() {
  if (LevelStateController::isPaused) return;
  auto* screen = GetComponent<LevelFrontendController>();
  if (!screen) return;
  for (char32_t typed : engine::unicode::Decode(engine::Input::TypedText())) {
    const char32_t wanted = engine::unicode::ToLower(typed);
    for (Letter* letter : screen->Letters()) {
      if (letter->IsAvailable() && letter->Character() == wanted) {
        Utils::LetterClick(letter, screen->LetterFields());
        break;
      }
    }
  }
  if (engine::Input::GetKeyDown("backspace")) Utils::ClearField(screen->LetterFields());
}

}  // namespace game
