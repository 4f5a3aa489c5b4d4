/*
 * Decides where assets are read from. The assets folder is searched for once, on first use, and
 * can be replaced later; the resource folder is derived from it unless an override is set. Both
 * settings are function-local statics shared by the getters and setters.
 */
#include "engine/assets/AssetFolders.h"

#include <optional>
#include <system_error>

namespace engine::assets {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> FindBesideExecutable() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  // build/<config>/launcher/glimpse sits three levels below the checkout.
  fs::path folder = executable.parent_path();
  // Looks in the executable's own folder and up to four parents; from build/<config>/launcher the
  // checkout is reached at level 3.
  for (int level = 0; level < 5 && !folder.empty(); ++level) {
    const fs::path candidate = folder / "assets";
    if (fs::is_directory(candidate / "Resources", error)) return candidate;
    if (folder == folder.parent_path()) break;
    folder = folder.parent_path();
  }
  return std::nullopt;
}

fs::path& AssetsSetting() {
  // The search runs once; when it finds nothing, the folder compiled in as GLIMPSE_ASSETS_DIR is
  // used.
  static fs::path folder = FindBesideExecutable().value_or(fs::path(GLIMPSE_ASSETS_DIR));
  return folder;
}

std::optional<fs::path>& ResourcesOverride() {
  static std::optional<fs::path> folder;
  return folder;
}

}  // namespace

const fs::path& AssetsFolder() { return AssetsSetting(); }

void SetAssetsFolder(fs::path folder) { AssetsSetting() = std::move(folder); }

const fs::path& ResourcesFolder() {
  static fs::path derived;
  if (ResourcesOverride()) return *ResourcesOverride();
  // Rebuilt on each call so that a later SetAssetsFolder takes effect; static because a reference
  // to it is returned.
  derived = AssetsFolder() / "Resources";
  return derived;
}

void SetResourcesFolder(fs::path folder) { ResourcesOverride() = std::move(folder); }

fs::path AssetFile(const std::string& relative) { return AssetsFolder() / relative; }

bool IsContainedPath(const std::string& relative) {
  const fs::path path(relative);
  if (relative.empty() || path.is_absolute()) return false;
  // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
  for (const auto& part : path)
    if (part == "..") return false;
  return true;
}

}  // namespace engine::assets
