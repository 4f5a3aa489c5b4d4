#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Http.h"
#include "game/resources/RemoteStoreLayout.h"

namespace game {

// One download of a web content store file into its cache file. A request for a cache file whose
// download is still running joins that download, so a file asked for by several tasks at once (the
// flags bundle, once per language) is fetched and written once. The body goes to a temporary file
// that is renamed over the cache file only once it is complete and on disk: a broken transfer or an
// interrupted write never leaves a partial cache file behind. Anything else standing where the file
// or its folders go inside `cacheFolder` is cleared away first.
class CacheDownload {
 public:
  enum class Outcome { Running, Saved, Failed };

  // The largest body taken for each kind, as decoded: a thousand times the largest file the pack
  // ships (a 20 KB picture, a 40 KB bundle), yet a small part of a phone's memory. A larger one
  // fails the download as it arrives and is never written.
  static constexpr std::size_t kPictureBytesLimit = std::size_t{16} << 20;
  static constexpr std::size_t kBundleBytesLimit = std::size_t{64} << 20;

  // Bundles announce their write in the log; pictures do not.
  static std::shared_ptr<CacheDownload> For(const StoreLocation& location, bool isBundle,
                                            const std::string& cacheFolder);

  // Advances the download; every holder calls it once a frame until it is no longer Running.
  Outcome Poll();

 private:
  CacheDownload(StoreLocation location, bool isBundle, std::string cacheFolder);
  void StartWrite();
  void Finish(Outcome outcome);

  StoreLocation location_;
  bool isBundle_;
  std::string cacheFolder_;
  std::shared_ptr<engine::HttpRequest> request_;
  // Present once the write has started; set by its completion, which may come after this is gone.
  std::shared_ptr<std::optional<bool>> written_;
  Outcome outcome_ = Outcome::Running;
};

}  // namespace game
