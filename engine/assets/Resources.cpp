/*
 * Loads typed assets by a path relative to a folder, usually without an extension. Locate turns
 * the path into a file and logs why it cannot; the type's loader then parses or decodes it. Sounds
 * and pictures are cached under the full file path, so "panel" and "panel.png" share one object,
 * while JSON and prefabs are read afresh on each load. Pictures can be held by the cache or merely
 * found again while someone uses them. The caches are static and shared by all callers, who trim
 * them with UnloadUnusedAssets or empty them with ClearCache.
 */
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
// Order is priority: with both "panel.png" and "panel.jpg" present, "panel" gives the PNG.
const std::vector<std::string> kPictureExtensions{".png", ".jpg", ".jpeg"};
const std::vector<std::string> kAudioExtensions{".ogg", ".wav"};

bool IsFile(const fs::path& path) {
  // The error_code overload turns a failed lookup into false instead of an exception.
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// Something of another type stands where the asset was asked for.
bool AnythingAt(const fs::path& folder, const std::string& path) {
  // Only picks the wording of Locate's warning: asking for a picture "click" where "click.ogg"
  // stands finds the stem "click", so the message says the wrong type rather than nothing there.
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
  // Checked before the disk is touched, so a path with ".." cannot probe files outside the folder.
  if (!assets::IsContainedPath(path)) {
    log::Warning(std::string("Resources: refusing ") + kind + " path '" + path + "' outside the folder");
    return std::nullopt;
  }
  const fs::path given = folder / path;
  for (const auto& extension : extensions)
    if (given.extension() == extension && IsFile(given)) return given;
  for (const auto& extension : extensions) {
    fs::path candidate = given;
    // Appends instead of replacing, so a dot in the name survives: "icon.v2" becomes
    // "icon.v2.png".
    candidate += extension;
    if (IsFile(candidate)) return candidate;
  }
  if (AnythingAt(folder, path))
    log::Warning(std::string("Resources: '") + path + "' is not a " + kind);
  else
    log::Warning(std::string("Resources: no ") + kind + " at '" + path + "'");
  return std::nullopt;
}

// One separate map per asset type, created on first use. These entries own their assets until
// dropped.
template <class T>
std::map<std::string, std::shared_ptr<T>>& Cache() {
  static std::map<std::string, std::shared_ptr<T>> cache;
  return cache;
}

template <class T>
void DropUnused() {
  auto& cache = Cache<T>();
  // A use count of 1 means the cache is the last owner. erase returns the next iterator, which
  // keeps the walk valid.
  for (auto it = cache.begin(); it != cache.end();)
    it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);
}

// Whether the cache itself keeps a picture alive, or only finds it again while others hold it.
enum class Caching { Keep, WhileUsed };

// Both pointers refer to the same picture. While kept is set, used cannot expire; with kept null,
// the picture lives only as long as its outside holders.
template <class T>
struct PictureSlot {
  std::shared_ptr<T> kept;  // null while the picture is cached only while used
  std::weak_ptr<T> used;
};

template <class T>
std::map<std::string, PictureSlot<T>>& PictureCache() {
  static std::map<std::string, PictureSlot<T>> cache;
  return cache;
}

// The cached picture at `key`, or null. A caller that wants it kept makes the cache keep it.
template <class T>
std::shared_ptr<T> CachedPicture(const std::string& key, Caching caching) {
  auto& cache = PictureCache<T>();
  const auto it = cache.find(key);
  if (it == cache.end()) return nullptr;
  // Locking takes a share of the picture, so it cannot vanish between the check and the return.
  auto picture = it->second.used.lock();
  if (!picture) {
    cache.erase(it);
    return nullptr;
  }
  // Only ever upgrades: a WhileUsed request leaves a picture that is already kept as it is.
  if (caching == Caching::Keep) it->second.kept = picture;
  return picture;
}

template <class T>
void RememberPicture(const std::string& key, const std::shared_ptr<T>& picture, Caching caching) {
  auto& cache = PictureCache<T>();
  // Sweeps out the slots of pictures that have died, so pictures loaded only while used do not
  // leave a growing trail of empty entries.
  std::erase_if(cache, [](const auto& entry) { return entry.second.used.expired(); });
  cache[key] = {caching == Caching::Keep ? picture : nullptr, picture};
}

template <class T>
void DropUnusedPictures() {
  auto& cache = PictureCache<T>();
  for (auto it = cache.begin(); it != cache.end();) {
    // With a count of 1 the cache is the sole holder; letting go destroys the picture, used
    // expires, and the next line erases the slot. A picture held elsewhere has a higher count and
    // stays kept. A null kept counts 0 and is skipped.
    if (it->second.kept.use_count() == 1) it->second.kept.reset();
    it = it->second.used.expired() ? cache.erase(it) : std::next(it);
  }
}

// Null, with a warning, for an unreadable file or invalid JSON. Parsing runs without exceptions
// and reports errors as a discarded value.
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

std::shared_ptr<gfx::Texture> TextureAt(const fs::path& file, Caching caching) {
  if (auto cached = CachedPicture<gfx::Texture>(file.string(), caching)) return cached;
  auto texture = gfx::image::DecodeFile(file);  // logs its own warning on bad data
  // Failures are not cached, so a later request tries the file again.
  if (!texture) return nullptr;
  texture->SetName(file.stem().string());
  RememberPicture(file.string(), texture, caching);
  return texture;
}

// A picture may carry import settings beside it ("panel.sprite.json"): its nine-slice border
// (left, bottom, right, top in pixels) and its pivot.
void ApplySpriteSettings(const fs::path& picture, gfx::Sprite& sprite) {
  fs::path settingsFile = picture;
  // Swaps the picture's extension, so "panel.png" leads to "panel.sprite.json".
  settingsFile.replace_extension(".sprite.json");
  if (!fs::exists(settingsFile)) return;
  auto text = files::ReadText(settingsFile.string());
  // Unreadable text becomes a null value, so it meets the same not-an-object check as broken JSON.
  Json settings = text ? Json::parse(*text, nullptr, false) : Json();
  if (!settings.is_object()) {
    log::Warning("Sprite settings cannot be read: " + settingsFile.string());
    return;
  }
  if (auto border = settings.find("border"); border != settings.end() && border->is_array() && border->size() == 4) {
    float edges[4] = {};
    // An edge that is not a number counts as 0 and the others still apply: [4, "x", 4, 4] gives 4,
    // 0, 4, 4. A list of any other length leaves the border alone.
    for (size_t i = 0; i < 4; ++i) edges[i] = (*border)[i].is_number() ? (*border)[i].get<float>() : 0.0f;
    sprite.border = {edges[0], edges[1], edges[2], edges[3]};
  }
  sprite.pivot = fields::Vector2(settings, "pivot", sprite.pivot);
}

std::shared_ptr<gfx::Sprite> SpriteAt(const fs::path& file, Caching caching) {
  if (auto cached = CachedPicture<gfx::Sprite>(file.string(), caching)) return cached;
  // The texture goes through its own cache with the same caching mode, so a texture already loaded
  // from this file is reused.
  auto texture = TextureAt(file, caching);
  if (!texture) return nullptr;
  auto sprite = std::make_shared<gfx::Sprite>(gfx::Sprite::FromTexture(std::move(texture)));
  // Applied before the sprite enters the cache, so later callers get it with its border and pivot
  // set.
  ApplySpriteSettings(file, *sprite);
  RememberPicture(file.string(), sprite, caching);
  return sprite;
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
  return file ? TextureAt(*file, Caching::Keep) : nullptr;
}

template <>
std::shared_ptr<gfx::Sprite> Resources::LoadFrom<gfx::Sprite>(const fs::path& folder, const std::string& path) {
  auto file = Locate(folder, path, kPictureExtensions, "picture");
  return file ? SpriteAt(*file, Caching::Keep) : nullptr;
}

template <>
std::shared_ptr<AudioClip> Resources::LoadFrom<AudioClip>(const fs::path& folder, const std::string& path) {
  auto file = Locate(folder, path, kAudioExtensions, "sound");
  if (!file) return nullptr;
  auto& cache = Cache<AudioClip>();
  if (auto it = cache.find(file->string()); it != cache.end()) return it->second;
  auto clip = AudioClip::Load(file->string());
  // Only a clip that loaded is stored; a failed one is tried again next time.
  if (clip) cache[file->string()] = clip;
  return clip;
}

template <>
std::shared_ptr<Prefab> Resources::LoadFrom<Prefab>(const fs::path& folder, const std::string& path) {
  // The prefab keeps the short path as its name, without "Prefabs/". The JSON was parsed for this
  // call alone, so it can be moved out.
  auto json = LoadFrom<Json>(folder, "Prefabs/" + path);
  return json ? std::make_shared<Prefab>(Prefab{path, std::move(*json)}) : nullptr;
}

// Like loading a sprite, but the cache does not hold on to it: once the last user lets go, the
// picture is freed without a call to UnloadUnusedAssets.
std::shared_ptr<gfx::Sprite> Resources::LoadWhileUsed(const std::string& path) {
  auto file = Locate(assets::ResourcesFolder(), path, kPictureExtensions, "picture");
  return file ? SpriteAt(*file, Caching::WhileUsed) : nullptr;
}

// Looks only in the cache: it reads no file and logs nothing, and gives null for a picture that is
// not loaded. It tries the names Locate could have produced, so "panel" checks "panel.png",
// "panel.jpg" and "panel.jpeg".
std::shared_ptr<gfx::Sprite> Resources::CachedSprite(const std::string& path) {
  const fs::path given = assets::ResourcesFolder() / path;
  for (const auto& extension : kPictureExtensions) {
    fs::path candidate = given;
    if (given.extension() != extension) candidate += extension;
    if (auto sprite = CachedPicture<gfx::Sprite>(candidate.string(), Caching::WhileUsed)) return sprite;
  }
  return nullptr;
}

void Resources::UseForTemplates() {
  // Quiet when a template is missing: Templates reports that itself, with the caller's context.
  Templates::SetSource([](const std::string& name) -> std::optional<Json> {
    if (!assets::IsContainedPath(name)) return std::nullopt;
    // The folder is asked for on each lookup, so a later SetResourcesFolder applies to templates
    // too.
    const fs::path file = assets::ResourcesFolder() / "Prefabs" / (name + ".json");
    if (!IsFile(file)) return std::nullopt;
    auto json = ParseJsonFile(file);
    if (!json) return std::nullopt;
    return std::move(*json);
  });
}

void Resources::UnloadUnusedAssets() {
  DropUnusedPictures<gfx::Sprite>();  // first: sprites hold textures
  DropUnusedPictures<gfx::Texture>();
  DropUnused<AudioClip>();
}

// Drops the cache's hold even on assets in use. Their holders keep them, but the next load makes a
// new, separate object.
void Resources::ClearCache() {
  PictureCache<gfx::Sprite>().clear();
  PictureCache<gfx::Texture>().clear();
  Cache<AudioClip>().clear();
}

}  // namespace engine
