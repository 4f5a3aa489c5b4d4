#pragma once

#include "engine/gfx/Texture.h"

namespace game {

// Resizes a texture in place, splitting the rows over the processors. The working state is shared
// by the whole program, so one resize runs at a time; callers are on the main thread and block
// until it is done.
class TextureScaler {
 public:
  // Nearest source pixel.
  static void Point(engine::gfx::Texture& texture, int newWidth, int newHeight);
  // Blend of the four source pixels around the mapped point.
  static void Bilinear(engine::gfx::Texture& texture, int newWidth, int newHeight);
  // Resizes `texture` to newWidth x newHeight and uploads it. A resize to the texture's own size
  // leaves it untouched; a source without pixels gives a transparent picture of the new size.
  static void ThreadedScale(engine::gfx::Texture& texture, int newWidth, int newHeight, bool useBilinear);

  // How many processors a resize may use; 0 (the default) asks the machine.
  static void SetProcessorCount(int count);
  static int ProcessorCount();
  // Threads the last resize started besides the calling thread.
  static int LastWorkerCount();
};

}  // namespace game
