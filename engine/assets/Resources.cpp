#include "engine/assets/Resources.h"

#include <map>
#include <optional>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kJsonExtensions{".json"};
const std::vector<std::string> kPictureExtensions{".png", ".jpg", ".jpeg"};
const std::vector<std::string> kAudioExtensions{".ogg", ".wav"};

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// Something of another type stands where the asset was asked for.
bool AnythingAt(const fs::path& folder, const std::string& path) {
  const fs::path wanted = folder / path;
  if (IsFile(wanted)) return true;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(wanted.parent_path(), error))
    if (entry.path().stem() == wanted.filename()) return true;
  return false;
}

// The file behind `path` with one of `extensions` (or `path` itself when it already carries
// one); logs the one warning when there is none.
std::optional<fs::path> Locate(const fs::path& folder, const std::string& path,
                               const std::vector<std::string>& extensions, const char* kind) {
  if (!assets::IsContainedPath(path)) {
    log::Warning(std::string("Resources: refusing ") + kind + " path '" + path + "' outside the folder");
    return std::nullopt;
  }
  const fs::path given = folder / path;
  for (const auto& extension : extensions)
    if (given.extension() == extension && IsFile(given)) return given;
  for (const auto& extension : extensions) {
    fs::path candidate = given;
    candidate += extension;
    if (IsFile(candidate)) return candidate;
  }
  if (AnythingAt(folder, path))
    log::Warning(std::string("Resources: '") + path + "' is not a " + kind);
  else
    log::Warning(std::string("Resources: no ") + kind + " at '" + path + "'");
  return std::nullopt;
}

template <class T>
std::map<std::string, std::shared_ptr<T>>& Cache() {
  static std::map<std::string, std::shared_ptr<T>> cache;
  return cache;
}

template <class T>
void DropUnused() {
  auto& cache = Cache<T>();
  for (auto it = cache.begin(); it != cache.end();)
    it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);
}

std::shared_ptr<Json> ParseJsonFile(const fs::path& file) {
  auto text = files::ReadText(file.string());
  if (!text) {
    log::Warning("Resources: cannot read '" + file.string() + "'");
    return nullptr;
  }
  Json parsed = Json::parse(*text, nullptr, false);
  if (parsed.is_discarded()) {
    log::Warning("Resources: '" + file.string() + "' is not valid JSON");
    return nullptr;
  }
  return std::make_shared<Json>(std::move(parsed));
}

std::shared_ptr<gfx::Texture> TextureAt(const fs::path& file) {
  auto& cache = Cache<gfx::Texture>();
  if (auto it = cache.find(file.string()); it != cache.end()) return it->second;
  auto texture = gfx::image::DecodeFile(file);  // logs its own warning on bad data
  if (!texture) return nullptr;
  texture->SetName(file.stem().string());
  cache[file.string()] = texture;
  return texture;
}

}  // namespace

template <>
std::shared_ptr<Json> Resources::LoadFrom<Json>(const fs::path& folder, const std::string& path) {
  auto file = Locate(folder, path, kJsonExtensions, "JSON record");
  return file ? ParseJsonFile(*file) : nullptr;
}

template <>
std::shared_ptr<gfx::Texture> Resources::LoadFrom<gfx::Texture>(const fs::path& folder, const std::string& path) {
  auto file = Locate(folder, path, kPictureExtensions, "picture");
  return file ? TextureAt(*file) : nullptr;
}

// A picture may carry import settings beside it ("panel.sprite.json"): its nine-slice border
// (left, bottom, right, top in pixels) and its pivot.
static void ApplySpriteSettings(const fs::path& picture, gfx::Sprite& sprite) {
  fs::path settingsFile = picture;
  settingsFile.replace_extension(".sprite.json");
  if (!fs::exists(settingsFile)) return;
  auto text = files::ReadText(settingsFile.string());
  Json settings = text ? Json::parse(*text, nullptr, false) : Json();
  if (!settings.is_object()) {
    log::Warning("Sprite settings cannot be read: " + settingsFile.string());
    return;
  }
  if (auto border = settings.find("border"); border != settings.end() && border->is_array() && border->size() == 4) {
    float edges[4] = {};
    for (size_t i = 0; i < 4; ++i) edges[i] = (*border)[i].is_number() ? (*border)[i].get<float>() : 0.0f;
    sprite.border = {edges[0], edges[1], edges[2], edges[3]};
  }
  sprite.pivot = fields::Vector2(settings, "pivot", sprite.pivot);
}

template <>
std::shared_ptr<gfx::Sprite> Resources::LoadFrom<gfx::Sprite>(const fs::path& folder, const std::string& path) {
  auto file = Locate(folder, path, kPictureExtensions, "picture");
  if (!file) return nullptr;
  auto& cache = Cache<gfx::Sprite>();
  if (auto it = cache.find(file->string()); it != cache.end()) return it->second;
  auto texture = TextureAt(*file);
  if (!texture) return nullptr;
  auto sprite = std::make_shared<gfx::Sprite>(gfx::Sprite::FromTexture(std::move(texture)));
  ApplySpriteSettings(*file, *sprite);
  cache[file->string()] = sprite;
  return sprite;
}

template <>
std::shared_ptr<AudioClip> Resources::LoadFrom<AudioClip>(const fs::path& folder, const std::string& path) {
  auto file = Locate(folder, path, kAudioExtensions, "sound");
  if (!file) return nullptr;
  auto& cache = Cache<AudioClip>();
  if (auto it = cache.find(file->string()); it != cache.end()) return it->second;
  auto clip = AudioClip::Load(file->string());
  if (clip) cache[file->string()] = clip;
  return clip;
}

template <>
std::shared_ptr<Prefab> Resources::LoadFrom<Prefab>(const fs::path& folder, const std::string& path) {
  auto json = LoadFrom<Json>(folder, "Prefabs/" + path);
  return json ? std::make_shared<Prefab>(Prefab{path, std::move(*json)}) : nullptr;
}

void Resources::UseForTemplates() {
  // Quiet when a template is missing: Templates reports that itself, with the caller's context.
  Templates::SetSource([](const std::string& name) -> std::optional<Json> {
    if (!assets::IsContainedPath(name)) return std::nullopt;
    const fs::path file = assets::ResourcesFolder() / "Prefabs" / (name + ".json");
    if (!IsFile(file)) return std::nullopt;
    auto json = ParseJsonFile(file);
    if (!json) return std::nullopt;
    return std::move(*json);
  });
}

void Resources::UnloadUnusedAssets() {
  DropUnused<gfx::Sprite>();  // first: sprites hold textures
  DropUnused<gfx::Texture>();
  DropUnused<AudioClip>();
}

void Resources::ClearCache() {
  Cache<gfx::Sprite>().clear();
  Cache<gfx::Texture>().clear();
  Cache<AudioClip>().clear();
}

}  // namespace engine
