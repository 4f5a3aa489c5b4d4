/*
 * Finds, reads and writes the PNG that keeps the erased state of a category's film. MaskFilePath
 * turns a category name into the path that LoadMask and SaveMask take. Failures are logged and
 * come back as an empty path, null or false, and nothing is kept between calls.
 */
#include "game/modes/ErasureMaskFile.h"

#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"

namespace game::erasure {
namespace {

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 keeps the NUL in the set; without it the view would stop after the
  // backslash.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

std::string MaskFilePath(const std::string& directoryName) {
  if (!IsPlainFileName(directoryName)) {
    engine::log::Warning("The category '" + directoryName + "' cannot name an erasure mask file; its film is not kept");
    return {};
  }
  // The name is joined without a separator: "cats" gives "catsmask.png".
  return engine::platform::PersistentFile(directoryName + "mask.png");
}

std::shared_ptr<engine::gfx::Texture> LoadMask(const std::string& path, int width, int height) {
  if (!engine::files::Exists(path)) {
    engine::log::Warning("No erasure mask at " + path + "; the film starts whole");
    return nullptr;
  }
  auto mask = engine::gfx::image::DecodeFile(path);
  if (!mask || mask->Empty()) {
    engine::log::Warning("The erasure mask " + path + " cannot be read; the film starts whole");
    return nullptr;
  }
  if (mask->Width() != width || mask->Height() != height) {
    engine::log::Warning("The erasure mask " + path + " is " + Size(mask->Width(), mask->Height()) + ", not " +
                         Size(width, height) + "; the film starts whole");
    return nullptr;
  }
  return mask;
}

bool SaveMask(const engine::gfx::Texture& mask, const std::string& path) {
  const std::vector<std::uint8_t> png = engine::gfx::image::EncodePng(mask);
  // An empty encoding counts as a failure before the write starts, so it cannot replace an earlier
  // mask with an empty file.
  const bool written =
      !png.empty() && engine::files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  if (!written) engine::log::Warning("Cannot write the erasure mask " + path);
  return written;
}

}  // namespace game::erasure
