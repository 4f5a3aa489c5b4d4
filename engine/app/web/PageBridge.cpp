// The page's bridge into the running game: what the browser test reads of it (every live object with its
// centre on the canvas, so the test can press it with the browser's real mouse and go through the whole web
// input path), and the browser's back button.

#include <SDL.h>
#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace {

void AddObject(const engine::Object& object, engine::Json& out) {
  if (object.IsDestroyPending()) return;
  engine::Json entry = engine::Json::object();
  entry["path"] = object.Path();
  entry["active"] = object.activeInHierarchy();
  if (auto* text = object.GetComponent<engine::ui::Text>()) entry["text"] = text->text();
  if (auto* button = object.GetComponent<engine::ui::Button>()) entry["interactable"] = button->IsInteractable();
  const engine::Vec2 centre = engine::ui::Screen::ToScreen(object.rect().WorldBounds().center());
  entry["x"] = centre.x;
  entry["y"] = centre.y;
  out.push_back(std::move(entry));
  for (const auto& child : object.children()) AddObject(*child, out);
}

}  // namespace

// {"frame": N, "screen": [width, height], "objects": [{"path", "active", "text"?, "interactable"?, "x", "y"}]}:
// x and y in the drawable's pixels, of which "screen" is the size. "null" before the world exists.
// The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* glimpse_dump() {
  static std::string answer;
  if (!engine::World::Exists()) {
    answer = "null";
    return answer.c_str();
  }
  engine::World& world = engine::World::Current();
  engine::ui::LayoutAll(world);  // an object made at the end of the last frame is not laid out yet
  engine::Json objects = engine::Json::array();
  for (engine::Object* root : world.AllRoots()) AddObject(*root, objects);
  const engine::Vec2 screen = engine::ui::Screen::WindowSize();
  engine::Json dump = engine::Json::object();
  dump["frame"] = engine::Time::frameCount;
  dump["screen"] = engine::Json::array({screen.x, screen.y});
  dump["objects"] = std::move(objects);
  answer = dump.dump();
  return answer.c_str();
}

// The browser's back (a phone's back gesture or button included) arrives as the platform back key,
// pressed and released, so the game takes one step back exactly as Android's back key would.
extern "C" EMSCRIPTEN_KEEPALIVE void glimpse_back() {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = SDLK_AC_BACK;
  event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  SDL_PushEvent(&event);
}
