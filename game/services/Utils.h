#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/Templates.h"

#include "game/content/LocalizationItem.h"
#include "game/content/LocalizationItemType.h"

namespace game {

// Small operations shared across the game; each group lives in its own source file.
class Utils {
 public:
  // Text (UtilsText.cpp).

  // Expands the "{{name}}" placeholders of `testString`: "category" becomes `currentCategoryName`, the
  // name of a key other than `key` becomes that key's text from `texts` (expanded in turn), anything
  // else becomes "". A placeholder name is matched in any letter case.
  static std::string RenderMustache(const std::string& testString, std::optional<LocalizationItemType> key,
                                    const LocalizedTextTable& texts, const std::string& currentCategoryName);
  // `s` with its first letter upper-cased; "" for "".
  static std::string Capitalize(const std::string& s);

  // Screens and templates (UtilsScreen.cpp).

  // The screen object tagged "main_canvas"; overlays are instantiated under it.
  static engine::Object* getRootTransform();
  // The template at "Prefabs/<name>" (not an instance); none when it is missing.
  static std::optional<engine::Prefab> CreateFromPrefab(const std::string& name);
  static std::optional<engine::Prefab> CreateFromPrefab(const std::vector<std::string>& names);
  static void LoadScene(int index);
  // The screen's longer side over its shorter side.
  static float GetScreenRatio();
  // Tall screens (ratio 1.9 or more) get 120 more units of reference height on the root canvas.
  static void CheckResolution();
  // Loads the template at `path` ("Prefabs/..."), waits `delay` seconds, plays `sound` and
  // instantiates the template under `parent`.
  static engine::Task SpawnResourcesObject(std::string path, float delay, std::string sound, engine::Ref<engine::Object> parent);
};

}  // namespace game
