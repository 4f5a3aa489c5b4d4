// A saved erasure mask in: the PNG decoded from its file and checked against the picture's size, or
// refused with a log line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz/ScratchFolder.h"
#include "game/modes/ErasureMaskFile.h"

namespace erasure_mask_fuzz {

// The level pictures are 512 × 512, and so are their masks.
constexpr int kMaskSide = 512;

std::string& MaskFile() {
  static std::string file;
  return file;
}

}  // namespace erasure_mask_fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The mask is read from a file only; one folder for the whole run.
  erasure_mask_fuzz::MaskFile() = glimpse_fuzz::ScratchFolder() + "/categorymask.png";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& file = erasure_mask_fuzz::MaskFile();
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                 static_cast<std::streamsize>(size));
  const auto mask = game::erasure::LoadMask(file, erasure_mask_fuzz::kMaskSide, erasure_mask_fuzz::kMaskSide, 1);
  if (mask && (mask->Width() != erasure_mask_fuzz::kMaskSide || mask->Height() != erasure_mask_fuzz::kMaskSide)) {
    std::abort();  // a mask of another size would be laid over the picture
  }
  return 0;
}
