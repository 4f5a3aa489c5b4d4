#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/World.h"

// Scenes by build index: assets/Scenes/scenes.json is {"scenes": ["Menu.json", "Level.json"]},
// each file a scene in the template format ({"name": ..., "objects": [...]}).
namespace engine::assets {

// The scene file names by build index; empty (and an error logged) when the list is unreadable.
std::vector<std::string> SceneList();
std::optional<Json> LoadSceneFile(int buildIndex);

// Makes `world` build its scenes from the scene files.
void UseSceneFiles(World& world);

}  // namespace engine::assets
