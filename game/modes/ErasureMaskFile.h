#pragma once

#include <memory>
#include <string>

#include "engine/gfx/Texture.h"

// The saved erasure mask of a category: "<directoryName>mask.png" in the persistent folder, and
// nowhere else, whatever a save file may say.
namespace game::erasure {

// The mask file of the category `directoryName`; empty, with a log line, when the name is not a
// plain file-name component (empty, "." or "..", or holding a separator or NUL), so that no
// category can reach a file outside the persistent folder.
std::string MaskFilePath(const std::string& directoryName);

// The mask saved at `path` when it is a readable picture of width × height; null otherwise (a
// missing, broken or wrongly sized file), with a log line, so the film starts whole.
std::shared_ptr<engine::gfx::Texture> LoadMask(const std::string& path, int width, int height);

// Replaces the file at `path` with the PNG of `mask` in one step; false, with a log line, when it
// cannot.
bool SaveMask(const engine::gfx::Texture& mask, const std::string& path);

}  // namespace game::erasure
