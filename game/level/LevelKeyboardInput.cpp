#include "game/level/LevelKeyboardInput.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Unicode.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Screen.h"
#include "game/level/Letter.h"
#include "game/level/LevelFrontendController.h"
#include "game/level/LevelStateController.h"
#include "game/services/Utils.h"

namespace game {
namespace {

constexpr char32_t kDelete = U'\b';

bool IsWithin(const engine::Object* node, const engine::Object& root) {
  for (; node; node = node->parent())
    if (node == &root) return true;
  return false;
}

}  // namespace

bool LevelKeyboardInput::BoardInFront(const LevelFrontendController& screen) const {
  if (!screen.lettersBoard) return false;
  // The keys go where a press on the board would go: the board is in front unless a touch target
  // drawn above the level screen (a popup's dim layer, the zoom view, a panel) lies over it.
  engine::World& world = engine::World::Current();
  const engine::Vec2 point = engine::ui::Screen::ToScreen(screen.lettersBoard->rect().WorldBounds().center());
  const std::vector<engine::ui::Graphic*> hits = engine::ui::EventSystem::RaycastAll(world, point);
  const engine::Object& level = screen.gameObject();
  bool levelDrawn = false;
  for (const engine::ui::DrawItem& item : engine::ui::BuildDrawList(world)) {
    if (IsWithin(item.graphic->object(), level)) {
      levelDrawn = true;
    } else if (levelDrawn && std::find(hits.begin(), hits.end(), item.graphic) != hits.end()) {
      return false;
    }
  }
  return true;
}

void LevelKeyboardInput::Apply(char32_t key, LevelFrontendController& screen) {
  if (key == kDelete) {
    Utils::ClearField(screen.LetterFields());
    return;
  }
  const char32_t wanted = engine::unicode::ToLower(key);
  for (Letter* letter : screen.Letters()) {
    if (letter->IsAvailable() && letter->Character() == wanted) {
      Utils::LetterClick(letter, screen.LetterFields());
      return;
    }
  }
}

void LevelKeyboardInput::Update() {
  const std::string& typed = engine::Input::TypedText();
  const bool deleted = engine::Input::GetKeyDown("backspace");
  if (typed.empty() && !deleted && pending.empty()) return;
  auto* screen = GetComponent<LevelFrontendController>();
  if (!screen) return;
  if (!BoardInFront(*screen)) {
    // What is typed goes to the screen in front, and what waited was meant for a board that is
    // now behind it.
    pending.clear();
    return;
  }
  for (char32_t key : engine::unicode::Decode(typed)) pending.push_back(key);
  if (deleted) pending.push_back(kDelete);
  // Letters placed while the board is still appearing or paused would be refused; they wait.
  while (!pending.empty() && !LevelStateController::isPaused) {
    Apply(pending.front(), *screen);
    pending.pop_front();
  }
}

}  // namespace game
