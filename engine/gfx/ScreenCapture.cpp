/*
 * Fetches the frame through ReadPixels and passes it to the PNG encoder, whose result is returned;
 * an unreadable frame never reaches the encoder.
 */
#include "engine/gfx/ScreenCapture.h"

#include "engine/core/Log.h"
#include "engine/gfx/ImageCodec.h"

namespace engine::gfx {

bool CaptureScreen(Renderer& renderer, const std::filesystem::path& file) {
  const std::shared_ptr<Texture> frame = renderer.ReadPixels();
  if (!frame) {
    log::Warning("Could not capture the screen to '" + file.string() + "'");
    return false;
  }
  return image::EncodePngFile(*frame, file);
}

}  // namespace engine::gfx
