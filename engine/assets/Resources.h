#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetFolders.h"
#include "engine/assets/ResourceRequest.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Json.h"
#include "engine/core/Templates.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"

namespace engine {

// The built-in resource tree (assets/Resources/), loaded by path without extension and by type:
//   Json          "details/settings"  → details/settings.json, a fresh copy per load
//   gfx::Sprite   "ui/button"         → .png, .jpg or .jpeg, the whole picture; cached and shared
//   gfx::Texture  "ui/button"         → the same files; cached and shared with the sprites
// Pictures loaded with LoadWhileUsed are shared only while something holds them: the last holder
// letting go frees their pixels and GPU copy.
//   AudioClip     "NewTracks/theme"   → .ogg or .wav; cached and shared
//   Prefab        "Popup"             → Prefabs/Popup.json
// A missing asset, or one of another type, gives null and logs one warning.
class Resources {
 public:
  template <class T>
  static std::shared_ptr<T> Load(const std::string& path);

  // The same, relative to the assets folder instead of the tree: "Sounds/blup", "Fonts/DejaVuSans.ttf".
  template <class T>
  static std::shared_ptr<T> LoadAsset(const std::string& path);

  // Completes on a later frame, so a task that waits for it yields at least once.
  template <class T>
  static std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& path) {
    return std::make_shared<ResourceRequest<T>>(Load<T>(path));
  }

  // A picture that only a screen keeps alive (a level's picture): loaded like Load<gfx::Sprite>,
  // but the cache forgets it once nobody holds it, so a long session does not pile pictures up.
  static std::shared_ptr<gfx::Sprite> LoadWhileUsed(const std::string& path);
  static std::shared_ptr<ResourceRequest<gfx::Sprite>> LoadWhileUsedAsync(const std::string& path) {
    return std::make_shared<ResourceRequest<gfx::Sprite>>(LoadWhileUsed(path));
  }
  // The sprite the cache holds for `path` now, or null; never loads and never logs.
  static std::shared_ptr<gfx::Sprite> CachedSprite(const std::string& path);

  // Templates load from Prefabs/<name>.json of the tree from now on.
  static void UseForTemplates();

  // Forgets cached assets that nobody else holds.
  static void UnloadUnusedAssets();
  // Forgets every cached asset (after the tree moved).
  static void ClearCache();

 private:
  template <class T>
  static std::shared_ptr<T> LoadFrom(const std::filesystem::path& folder, const std::string& path);
};

template <>
std::shared_ptr<Json> Resources::LoadFrom<Json>(const std::filesystem::path&, const std::string&);
template <>
std::shared_ptr<gfx::Texture> Resources::LoadFrom<gfx::Texture>(const std::filesystem::path&, const std::string&);
template <>
std::shared_ptr<gfx::Sprite> Resources::LoadFrom<gfx::Sprite>(const std::filesystem::path&, const std::string&);
template <>
std::shared_ptr<AudioClip> Resources::LoadFrom<AudioClip>(const std::filesystem::path&, const std::string&);
template <>
std::shared_ptr<Prefab> Resources::LoadFrom<Prefab>(const std::filesystem::path&, const std::string&);

template <class T>
std::shared_ptr<T> Resources::Load(const std::string& path) {
  return LoadFrom<T>(assets::ResourcesFolder(), path);
}

template <class T>
std::shared_ptr<T> Resources::LoadAsset(const std::string& path) {
  return LoadFrom<T>(assets::AssetsFolder(), path);
}

}  // namespace engine
