/*
 * Turns a build index into a scene by way of JSON files. UseSceneFiles gives the world a callback
 * that loads the indexed file and passes its JSON to Templates::BuildScene. Nothing is cached
 * here: SceneList reads the list from disk at each call.
 */
#include "engine/assets/SceneFiles.h"

#include "engine/assets/AssetFolders.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/platform/Files.h"

namespace engine::assets {
namespace {

std::optional<Json> ReadJson(const std::filesystem::path& file) {
  auto text = files::ReadText(file.string());
  if (!text) {
    log::Error("Scenes: cannot read '" + file.string() + "'");
    return std::nullopt;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // check turns into nullopt.
  Json parsed = Json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    log::Error("Scenes: '" + file.string() + "' is not valid JSON");
    return std::nullopt;
  }
  return parsed;
}

}  // namespace

std::vector<std::string> SceneList() {
  auto list = ReadJson(AssetFile("Scenes/scenes.json"));
  std::vector<std::string> names;
  if (!list) return names;
  if (!list->contains("scenes") || !(*list)["scenes"].is_array()) {
    log::Error("Scenes: scenes.json needs a \"scenes\" array of file names");
    return names;
  }
  // A non-string entry becomes an empty name instead of being skipped, so later indexes hold:
  // ["A.json", 5, "B.json"] keeps B.json at 2.
  for (const Json& name : (*list)["scenes"]) names.push_back(name.is_string() ? name.get<std::string>() : "");
  return names;
}

std::optional<Json> LoadSceneFile(int buildIndex) {
  const auto names = SceneList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(names.size())) {
    log::Error("Scenes: no scene with build index " + std::to_string(buildIndex));
    return std::nullopt;
  }
  const std::string& name = names[static_cast<size_t>(buildIndex)];
  if (!IsContainedPath(name)) {
    log::Error("Scenes: scene file name '" + name + "' leaves the Scenes folder");
    return std::nullopt;
  }
  return ReadJson(AssetFile("Scenes/" + name));
}

void UseSceneFiles(World& world) {
  world.SetSceneBuilder([](int buildIndex, Scene& scene) {
    auto json = LoadSceneFile(buildIndex);
    // The && keeps the index from being used before LoadSceneFile has checked its range.
    return json && Templates::BuildScene(*json, scene, "Scenes/" + SceneList()[static_cast<size_t>(buildIndex)]);
  });
}

}  // namespace engine::assets
