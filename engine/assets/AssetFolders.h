#pragma once

#include <filesystem>
#include <string>

// Where the built-in files live: the assets folder (Fonts/, Sounds/, Scenes/) and the resource
// tree inside it (Resources/), which the launcher can point elsewhere.
namespace engine::assets {

// The first "assets" folder holding a Resources/ tree beside the executable or one of its
// parents, else the checkout's assets folder.
const std::filesystem::path& AssetsFolder();
void SetAssetsFolder(std::filesystem::path folder);

// AssetsFolder()/Resources unless overridden.
const std::filesystem::path& ResourcesFolder();
void SetResourcesFolder(std::filesystem::path folder);

// AssetsFolder()/relative, e.g. "Fonts/DejaVuSans.ttf".
std::filesystem::path AssetFile(const std::string& relative);

// A relative path that stays inside its folder: not absolute, no "..".
bool IsContainedPath(const std::string& relative);

}  // namespace engine::assets
