// Template and scene files in, the object tree built (or the loader's error logged) out.
// The tree is built where nothing wakes, so only the loader runs: its fields, nested templates
// from the shipped Prefabs folder, and the object paths components name.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/app/EngineComponents.h"
#include "engine/assets/Resources.h"
#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/ui/Assets.h"
#include "game/core/RegisterGameComponents.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static engine::World world;  // some fields look things up in the current world
  engine::RegisterEngineComponents();
  game::RegisterGameComponents();
  engine::Resources::UseForTemplates();
  engine::ui::SetSpriteResolver(
      [](const std::string& path) { return engine::Resources::Load<engine::gfx::Sprite>(path); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::Json json = engine::Json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return 0;
  if (json.is_object() && json.contains("objects")) {
    // A scene of its own, switched off: its roots are built and adopted, and stay asleep.
    engine::Scene scene("Fuzz", 0);
    scene.holder().SetActive(false);
    engine::Templates::BuildScene(json, scene, "Scenes/fuzz.json");
  } else {
    // Under a parent outside every scene: built, paths resolved, never woken.
    engine::Object parent("FuzzParent");
    engine::Templates::InstantiateJson(json, &parent, "Prefabs/fuzz");
  }
  return 0;
}
