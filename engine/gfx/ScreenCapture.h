#pragma once

#include "engine/gfx/Renderer.h"

#include <filesystem>

namespace engine::gfx {

// Writes the renderer's current frame to a PNG file (call before EndFrame). False, with a
// logged warning, when the frame cannot be read or written.
bool CaptureScreen(Renderer& renderer, const std::filesystem::path& file);

}  // namespace engine::gfx
