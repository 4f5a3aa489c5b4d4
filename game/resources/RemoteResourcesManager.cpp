/*
 * Loads assets from the web store by way of the download cache. LoadSync never touches the
 * network: it turns cached files into payload entries, from single pictures for content and from
 * bundles for details. LoadAsync runs Fetch, which downloads what is needed through CacheDownload,
 * waits across frames and then calls the same LoadSync. Sprites and opened bundles are remembered
 * in maps keyed by file path, and these maps also serve IsAvailable.
 */
#include "game/resources/RemoteResourcesManager.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/platform/Files.h"
#include "game/resources/AssetRecords.h"
#include "game/resources/CacheDownload.h"
#include "game/resources/CacheFolder.h"
#include "game/resources/RemoteStoreLayout.h"
#include "game/save/ReadingFileException.h"

namespace game {
namespace {

std::string JoinFolder(const std::string& folder, const std::string& name) {
  return (std::filesystem::path(folder) / name).string();
}

}  // namespace

// With the data path /data, details go to /data/Downloads/Android and content to /data/Downloads.
// The initializers read platformName, so it must stay declared before these members.
RemoteResourcesManager::RemoteResourcesManager(const std::string& httpStorageUrl, const std::string& persistentDataPath)
    : detailsLocalPath(JoinFolder(JoinFolder(persistentDataPath, downloads), platformName)),
      contentLocalPath(JoinFolder(persistentDataPath, downloads)),
      remoteDetailsUrl(httpStorageUrl + "/" + downloads + "/" + platformName),
      remoteContentUrl(httpStorageUrl + "/" + downloads) {}

std::shared_ptr<engine::gfx::Sprite> RemoteResourcesManager::CreateSpriteFromFile(const std::string& filePath) {
  // This check comes before reading, so a link or a folder at this path is reported as a missing
  // file.
  if (!cache_folder::HoldsFile(filePath)) {
    throw std::filesystem::filesystem_error("Could not find file", filePath,
                                            std::make_error_code(std::errc::no_such_file_or_directory));
  }
  const auto bytes = engine::files::ReadText(filePath);
  // An unreadable file and one that does not decode raise the same exception, which sets both
  // apart from a missing file.
  if (!bytes) throw ReadingFileException();
  auto texture = engine::gfx::image::Decode(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), filePath);
  if (!texture) throw ReadingFileException();
  // The pivot is the middle of the picture.
  return std::make_shared<engine::gfx::Sprite>(engine::gfx::Sprite::FromTexture(std::move(texture), {0.5f, 0.5f}));
}

// Returns an empty value for a refused path, a missing file or a bad picture, so exceptions from
// CreateSpriteFromFile of these two kinds stop here.
std::any RemoteResourcesManager::LoadContentEntry(const ResourceBase& resource, const std::string& name) {
  const auto location = ContentLocation(remoteContentUrl, contentLocalPath, resource.path, name, resource.extension);
  if (!location) return {};
  if (auto cached = cachedSpritesByFilename.find(location->file); cached != cachedSpritesByFilename.end()) {
    return cached->second;
  }
  try {
    auto sprite = CreateSpriteFromFile(location->file);
    // Only successes are stored, so a picture that is missing now is looked up again on the next
    // call, for instance after its download.
    cachedSpritesByFilename[location->file] = sprite;
    return sprite;
  } catch (const std::filesystem::filesystem_error& missing) {
    // Not downloaded yet: the usual answer of a first synchronous try.
    engine::log::Info(missing.what());
  } catch (const ReadingFileException& unreadable) {
    engine::log::Warning(unreadable.Message());
  }
  return {};
}

std::shared_ptr<engine::ContentBundle> RemoteResourcesManager::BundleAt(const std::string& file) {
  auto cached = cachedBundlesByPath.find(file);
  // The result is stored even when it is null, so a failed open is not repeated by this loader.
  if (cached == cachedBundlesByPath.end()) cached = cachedBundlesByPath.emplace(file, engine::ContentBundle::Open(file)).first;
  return cached->second;
}

// The path alone selects the bundle and the name selects an entry inside it, so assets of one
// folder share one file.
std::any RemoteResourcesManager::LoadDetailsEntry(const ResourceBase& resource, const std::string& name) {
  const auto location = DetailsLocation(remoteDetailsUrl, detailsLocalPath, resource.path);
  if (!location) return {};
  std::any asset;
  if (auto bundle = BundleAt(location->file)) {
    if (resource.unityObjectType() == AssetType::Sprite) {
      asset = ToAsset(AssetType::Sprite, location->file, nullptr, bundle->LoadSprite(name));
    } else {
      // Records are read as JSON and sprites as pictures; ToAsset gets a null pointer for the kind
      // that does not apply.
      asset = ToAsset(resource.unityObjectType(), location->file + ": " + name, bundle->LoadJson(name), nullptr);
    }
  }
  if (!asset.has_value()) engine::log::Warning("Cannot load '" + name + "' from " + location->file + " path");
  return asset;
}

void RemoteResourcesManager::LoadSync(ResourceBase& resource) {
  for (const auto& name : resource.names) {
    std::any entry;
    if (resource.storeKind() == StoreKind::Content) entry = LoadContentEntry(resource, name);
    if (resource.storeKind() == StoreKind::Details) entry = LoadDetailsEntry(resource, name);
    if (!entry.has_value()) {
      // One missing entry discards those already added, so a four-picture level never ends up with
      // only some of its pictures. A resource of another store kind also ends here, because
      // neither branch fills the entry.
      resource.ClearPayload();
      return;
    }
    resource.AppendPayload(entry);
  }
}

// Answers from the maps and the cache folder without downloading. Content needs each of its files,
// while details need one bundle that contains each name.
bool RemoteResourcesManager::IsAvailable(const ResourceBase& resource) {
  if (resource.storeKind() == StoreKind::Content) {
    for (const auto& name : resource.names) {
      const auto location = ContentLocation(remoteContentUrl, contentLocalPath, resource.path, name, resource.extension);
      if (!location) return false;
      if (cachedSpritesByFilename.count(location->file) == 0 && !cache_folder::HoldsFile(location->file)) return false;
    }
    return true;
  }
  if (resource.storeKind() == StoreKind::Details) {
    const auto location = DetailsLocation(remoteDetailsUrl, detailsLocalPath, resource.path);
    // The file is checked before BundleAt is called, because opening a bundle that has not arrived
    // yet would store a null result for the life of this loader.
    if (!location || (cachedBundlesByPath.count(location->file) == 0 && !cache_folder::HoldsFile(location->file))) {
      return false;
    }
    auto bundle = BundleAt(location->file);
    return bundle && std::all_of(resource.names.begin(), resource.names.end(),
                                 [&](const std::string& name) { return bundle->Contains(name); });
  }
  return false;
}

engine::Task RemoteResourcesManager::LoadAsync(std::shared_ptr<ResourceBase> resource) {
  return Fetch(shared_from_this(), std::move(resource));
}

// A static coroutine that takes its arguments by value: self and resource live in its frame, so
// both survive the waits even if the caller lets go of them.
engine::Task RemoteResourcesManager::Fetch(std::shared_ptr<RemoteResourcesManager> self,
                                           std::shared_ptr<ResourceBase> resource) {
  bool dropped = false;
  if (resource->storeKind() == StoreKind::Content) {
    // Every picture of the descriptor is fetched again; the payload is filled once the last is cached.
    for (const auto& name : resource->names) {
      const auto location =
          ContentLocation(self->remoteContentUrl, self->contentLocalPath, resource->path, name, resource->extension);
      // A refused path ends the load before any request is made for that picture; files saved
      // earlier in the loop stay in the cache.
      dropped = !location;
      if (dropped) break;
      // contentLocalPath is the whole download cache, the details bundles' folder included.
      auto download = CacheDownload::For(*location, false, self->contentLocalPath);
      while (download->Poll() == CacheDownload::Outcome::Running) co_yield nullptr;
      // Poll keeps returning the final outcome, so asking again after the loop is harmless.
      dropped = download->Poll() != CacheDownload::Outcome::Saved;
      if (dropped) break;
    }
  } else if (resource->storeKind() == StoreKind::Details) {
    // A bundle is fetched once per loader; later requests read the cached file.
    const auto location = DetailsLocation(self->remoteDetailsUrl, self->detailsLocalPath, resource->path);
    dropped = !location;
    auto& fetched = self->downloadedAssets;
    // URLs are compared because the bundle depends on the folder only: two languages from the same
    // folder need one download.
    if (location && std::find(fetched.begin(), fetched.end(), location->url) == fetched.end()) {
      auto download = CacheDownload::For(*location, true, self->contentLocalPath);
      while (download->Poll() == CacheDownload::Outcome::Running) co_yield nullptr;
      dropped = download->Poll() != CacheDownload::Outcome::Saved;
      // Requests that shared the download note it once.
      if (!dropped && std::find(fetched.begin(), fetched.end(), location->url) == fetched.end()) {
        fetched.push_back(location->url);
      }
    }
  }
  // Failure is told by a null as the last value, the same value that the waiting frames yield, so
  // a caller has to look at the last one.
  if (dropped) {
    co_yield nullptr;
    co_return;
  }
  self->LoadSync(*resource);
  // LoadSync leaves the payload empty when a file arrived but could not be used, which counts as a
  // failure too.
  if (resource->PayloadCount() == 0) {
    engine::log::Warning("Empty resource payload");
    co_yield nullptr;
    co_return;
  }
  co_yield resource;
}

}  // namespace game
