/*
 * Looks up the main canvas, loads prefabs and scenes, and adapts the layout to the window's
 * proportions. The picture width and the canvas adjustment both start from one ratio of longer to
 * shorter side, so orientation does not matter. Spawning runs as a coroutine that can outlive its
 * caller's frame.
 */
#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "game/services/SoundsController.h"
#include "game/services/Utils.h"

namespace game {

engine::Object* Utils::getRootTransform() { return engine::World::Current().FindWithTag("main_canvas"); }

std::optional<engine::Prefab> Utils::CreateFromPrefab(const std::string& name) {
  return engine::Templates::LoadPrefab(name);
}

std::optional<engine::Prefab> Utils::CreateFromPrefab(const std::vector<std::string>& names) {
  std::string joined;
  // {"ui", "star"} gives "ui/star"; an empty list gives an empty name.
  for (const auto& part : names) joined += (joined.empty() ? "" : "/") + part;
  return engine::Templates::LoadPrefab(joined);
}

void Utils::LoadScene(int index) { engine::World::Current().LoadScene(index); }

float Utils::GetScreenRatio() {
  const engine::Vec2 size = engine::ui::Screen::WindowSize();
  const float longer = std::max(size.x, size.y);
  const float shorter = std::min(size.x, size.y);
  // 1080 x 1920 gives about 1.78; a window with no area counts as square instead of dividing by
  // zero.
  return shorter > 0 ? longer / shorter : 1.0f;
}

float Utils::PictureWorldWidth() {
  const float ratio = GetScreenRatio();
  if (ratio <= 1.7f) return 5.0f;
  if (ratio < 1.9f) return 4.85f;
  return 4.6f;
}

void Utils::CheckResolution() {
  const float ratio = GetScreenRatio();
  if (static_cast<double>(ratio) < 1.9) return;
  engine::Object* root = getRootTransform();
  auto* canvas = root ? root->GetComponent<engine::ui::Canvas>() : nullptr;
  if (!canvas) return;
  const engine::Vec2 reference = canvas->referenceResolution();
  // The 120 is added to the current value, so a second call on the same canvas would add it again.
  canvas->SetReferenceResolution({reference.x, reference.y + 120});
}

engine::Task Utils::SpawnResourcesObject(std::string path, float delay, std::string sound,
                                         engine::Ref<engine::Object> parent) {
  const std::string prefix = "Prefabs/";
  const std::string name = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
  auto prefab = engine::Templates::LoadPrefab(name);
  co_await engine::WaitForSeconds{delay};
  if (!sound.empty()) SoundsController::PlayShared(sound, 0.6f);
  // The parent may have been destroyed during the wait, so it is checked here, after the delay.
  if (prefab && parent) engine::Templates::Instantiate(*prefab, parent.Get());
}

}  // namespace game
