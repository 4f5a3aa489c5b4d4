/*
 * Keeps a category's scratch mask between sessions as a PNG, with the level number embedded in the
 * image as a text entry. Saving encodes the texture, adds that entry and replaces the file;
 * loading decodes the bytes, then checks the size and the entry before handing the texture over.
 * Failures are logged and come back as an empty path, null or false, so callers have to test the
 * result.
 */
#include "game/modes/ErasureMaskFile.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/gfx/ImageCodec.h"
#include "engine/gfx/PngText.h"
#include "engine/platform/Files.h"
#include "engine/platform/PersistentFolder.h"

namespace game::erasure {
namespace {

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The length 3 is spelled out because the literal holds a NUL: built from the pointer alone, the
  // view would end after the backslash and a name with a NUL would pass.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

// The PNG text entry that names the level a mask was scratched on.
constexpr const char* kLevelKey = "level";

// Borrows the text's memory, so the string must outlive the span; in LoadMask `file` does, through
// both the decoding and the search for the level entry.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string Size(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

}  // namespace

std::string MaskFilePath(const std::string& directoryName) {
  if (!IsPlainFileName(directoryName)) {
    engine::log::Warning("The category '" + directoryName + "' cannot name an erasure mask file; its film is not kept");
    return {};
  }
  return engine::platform::PersistentFile(directoryName + "mask.png");
}

std::shared_ptr<engine::gfx::Texture> LoadMask(const std::string& path, int width, int height, int level) {
  if (!engine::files::Exists(path)) {
    engine::log::Warning("No erasure mask at " + path + "; the film starts whole");
    return nullptr;
  }
  const std::optional<std::string> file = engine::files::ReadText(path);
  const auto bytes = file ? AsBytes(*file) : std::span<const std::uint8_t>();
  auto mask = file ? engine::gfx::image::Decode(bytes, path) : nullptr;
  if (!mask || mask->Empty()) {
    engine::log::Warning("The erasure mask " + path + " cannot be read; the film starts whole");
    return nullptr;
  }
  if (mask->Width() != width || mask->Height() != height) {
    engine::log::Warning("The erasure mask " + path + " is " + Size(mask->Width(), mask->Height()) + ", not " +
                         Size(width, height) + "; the film starts whole");
    return nullptr;
  }
  // A mask left by another level (its write failed, or the game stopped before it) is not this one's film.
  const std::optional<std::string> owner = engine::gfx::png::FindText(bytes, kLevelKey);
  // Compared as text: for level 7 the entry "7" passes and "07" is refused, while a file without
  // the entry passes.
  if (owner && *owner != std::to_string(level)) {
    engine::log::Warning("The erasure mask " + path + " belongs to level " + *owner + ", not " + std::to_string(level) +
                         "; the film starts whole");
    return nullptr;
  }
  return mask;
}

bool SaveMask(const engine::gfx::Texture& mask, const std::string& path, int level) {
  std::vector<std::uint8_t> png = engine::gfx::image::EncodePng(mask);
  if (!png.empty()) png = engine::gfx::png::WithText(std::move(png), kLevelKey, std::to_string(level));
  // An empty encoding skips the write, so a file from an earlier save stays in place.
  const bool written =
      !png.empty() && engine::files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  if (!written) engine::log::Warning("Cannot write the erasure mask " + path);
  return written;
}

}  // namespace game::erasure
