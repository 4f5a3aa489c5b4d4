// ZIP bytes in: the archive opened from memory or refused by its limits, then every entry read by
// each name it answers to (its path, the path without extension, the bare stem), as bytes, JSON or
// a picture.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/assets/ContentBundle.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Tighter than the game's, so that inputs at and past the limits are cheap to reach.
  engine::ContentBundle::SetLimits({64, 1 << 20});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto bundle = engine::ContentBundle::FromBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz.zip");
  if (!bundle) return 0;
  for (const std::string& entry : bundle->AssetNames()) {
    const std::filesystem::path path(entry);
    const std::string extension = path.extension().string();
    const std::string stem = path.stem().string();
    bundle->Contains(stem);
    bundle->LoadBytes((path.parent_path() / path.stem()).generic_string());
    if (extension == ".json") {
      bundle->LoadJson(entry);
    } else if (extension == ".png" || extension == ".jpg" || extension == ".jpeg") {
      bundle->LoadSprite(entry);
    } else {
      bundle->LoadBytes(entry);
    }
  }
  bundle->LoadBytes("missing/entry");
  bundle->Release();
  bundle->LoadBytes("after/release");
  return 0;
}
