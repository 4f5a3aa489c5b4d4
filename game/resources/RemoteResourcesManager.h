#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ContentBundle.h"
#include "engine/gfx/Sprite.h"
#include "game/resources/ResourcesManager.h"

namespace game {

// Reads the web content store: configuration and language assets ("details") arrive as one bundle
// per folder, pictures ("content") as single files; both are cached in the persistent folder and
// read from there. A load fills the whole payload or none of it.
class RemoteResourcesManager : public ResourcesManager, public std::enable_shared_from_this<RemoteResourcesManager> {
 public:
  // `httpStorageUrl` without a trailing "/". Create it with std::make_shared: running loads hold it.
  RemoteResourcesManager(const std::string& httpStorageUrl, const std::string& persistentDataPath);

  // From the cache folder only.
  void LoadSync(ResourceBase& resource) override;
  // Downloads into the cache folder, then fills the payload from it; ends with nothing on failure.
  engine::Task LoadAsync(std::shared_ptr<ResourceBase> resource) override;
  bool IsAvailable(const ResourceBase& resource) override;
  bool CanDownload() const override { return true; }

  // Fails with a std::filesystem::filesystem_error when there is no file, and with a
  // ReadingFileException when it cannot be read or decoded.
  static std::shared_ptr<engine::gfx::Sprite> CreateSpriteFromFile(const std::string& filePath);

  const std::string platformName = "Android";
  static constexpr const char* downloads = "Downloads";
  const std::string detailsLocalPath;
  const std::string contentLocalPath;
  const std::string remoteDetailsUrl;
  const std::string remoteContentUrl;

 private:
  static engine::Task Fetch(std::shared_ptr<RemoteResourcesManager> self, std::shared_ptr<ResourceBase> resource);
  std::any LoadContentEntry(const ResourceBase& resource, const std::string& name);
  std::any LoadDetailsEntry(const ResourceBase& resource, const std::string& name);
  // Opened once per loader; a file that gave nothing keeps giving nothing.
  std::shared_ptr<engine::ContentBundle> BundleAt(const std::string& file);

  std::vector<std::string> downloadedAssets;  // URLs of the bundles this loader has fetched
  std::map<std::string, std::shared_ptr<engine::ContentBundle>> cachedBundlesByPath;
  std::map<std::string, std::shared_ptr<engine::gfx::Sprite>> cachedSpritesByFilename;
};

}  // namespace game
