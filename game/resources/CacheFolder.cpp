/*
 * Checks and clears paths in the download cache using the type of each entry itself, so a link is
 * seen as a link. ClearWayTo walks from the cache folder down to the file and removes the first
 * entry of the wrong type.
 */
#include "game/resources/CacheFolder.h"

#include <filesystem>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace game::cache_folder {

namespace fs = std::filesystem;

bool HoldsFile(const std::string& file) {
  std::error_code error;
  return fs::symlink_status(file, error).type() == fs::file_type::regular;
}

bool ClearWayTo(const std::string& cacheFolder, const std::string& file) {
  const fs::path relative = fs::path(file).lexically_relative(cacheFolder);
  // For the folder /c, /c/a/b.png gives a/b.png and is accepted, while /d/x gives ../d/x and is
  // refused.
  if (relative.empty() || *relative.begin() == "..") return false;
  fs::path at(cacheFolder);
  for (auto element = relative.begin(); element != relative.end(); ++element) {
    at /= *element;
    std::error_code error;
    const fs::file_type type = fs::symlink_status(at, error).type();
    // Nothing can exist below a missing entry, so the way is already free.
    if (type == fs::file_type::not_found) return true;
    if (error) return false;
    const bool isFile = std::next(element) == relative.end();
    if (type == (isFile ? fs::file_type::regular : fs::file_type::directory)) continue;
    engine::log::Warning("Removing what is in the way in the download cache: " + at.string());
    // remove_all takes a link away as itself and never descends through one.
    fs::remove_all(at, error);
    // Whatever lay below the removed entry went with it, so no deeper check is needed.
    return !error;
  }
  return true;
}

}  // namespace game::cache_folder
