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

// The mask saved at `path` for the category's level `level` when it is a readable picture of
// width × height written for that level; null otherwise (a missing, broken or wrongly sized file, or
// one another level left), with a log line, so the film starts whole. A mask written before masks
// named their level is taken as it is.
std::shared_ptr<engine::gfx::Texture> LoadMask(const std::string& path, int width, int height, int level);

// Replaces the file at `path` with the PNG of `mask`, naming the level it belongs to, in one step;
// false, with a log line, when it cannot.
bool SaveMask(const engine::gfx::Texture& mask, const std::string& path, int level);

}  // namespace game::erasure
