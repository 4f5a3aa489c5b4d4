#pragma once

#include <string>

// The download cache holds folders and the files the store sent, nothing else. Anything found where
// a cache file or one of its folders belongs (a folder where a file goes, a file where a folder goes,
// a link, a FIFO) would fail or hang every later boot, so it is cleared away; only entries below the
// cache folder are ever touched, and links are removed, never followed.
namespace game::cache_folder {

// A regular file of its own, not a link to one: the only thing worth reading as a cached file.
bool HoldsFile(const std::string& file);

// Removes whatever stands in the way of `file` below `cacheFolder` (logged); false when something
// could not be removed or `file` lies outside the cache folder.
bool ClearWayTo(const std::string& cacheFolder, const std::string& file);

}  // namespace game::cache_folder
