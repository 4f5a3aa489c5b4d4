/*
 * Reads the pixel size from the header of a PNG or JPEG stream. PNG is tried first, since its size
 * sits at a fixed offset; otherwise the stream is rewound and its JPEG segments are walked until a
 * frame header turns up. The stream must be seekable, as both the rewinding and the walk depend on
 * it.
 */
#include "engine/gfx/ImageHeader.h"

#include <array>
#include <cstdint>

namespace engine::gfx::image {
namespace {

bool ReadBytes(SDL_RWops& stream, std::uint8_t* bytes, size_t count) {
  return SDL_RWread(&stream, bytes, 1, count) == count;
}

long BigEndian(const std::uint8_t* bytes, int count) {
  long value = 0;
  for (int i = 0; i < count; ++i) value = (value << 8) | bytes[i];
  return value;
}

// The signature, then the first chunk, which must be IHDR: width and height as 32-bit numbers.
std::optional<PixelSize> PngSize(SDL_RWops& stream) {
  static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 8 signature bytes, 4 of chunk length, 4 of chunk type, then 4 each for width and height: 24 in
  // all.
  std::array<std::uint8_t, 24> header{};
  if (!ReadBytes(stream, header.data(), header.size())) return std::nullopt;
  for (size_t i = 0; i < kSignature.size(); ++i)
    if (header[i] != kSignature[i]) return std::nullopt;
  if (header[12] != 'I' || header[13] != 'H' || header[14] != 'D' || header[15] != 'R') return std::nullopt;
  return PixelSize{BigEndian(&header[16], 4), BigEndian(&header[20], 4)};
}

// Start-of-frame markers carry the size; every other segment before the scan is skipped by its length.
bool IsStartOfFrame(std::uint8_t marker) {
  // C4, C8 and CC fall inside the range but are not frames: they mark Huffman tables, a reserved
  // extension and arithmetic coding conditions.
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<PixelSize> JpegSize(SDL_RWops& stream) {
  std::array<std::uint8_t, 2> start{};
  if (!ReadBytes(stream, start.data(), start.size()) || start[0] != 0xFF || start[1] != 0xD8) return std::nullopt;
  for (;;) {
    std::uint8_t byte = 0;
    if (!ReadBytes(stream, &byte, 1) || byte != 0xFF) return std::nullopt;
    std::uint8_t marker = 0xFF;
    // A marker may be preceded by any number of FF bytes, so reading goes on until another value
    // appears.
    while (marker == 0xFF)  // fill bytes
      if (!ReadBytes(stream, &marker, 1)) return std::nullopt;
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;            // image end or scan, no frame yet
    std::array<std::uint8_t, 2> length{};
    if (!ReadBytes(stream, length.data(), length.size())) return std::nullopt;
    const long segment = BigEndian(length.data(), 2);
    // The length counts its own two bytes. A smaller value would make the skip below go backwards.
    if (segment < 2) return std::nullopt;
    if (IsStartOfFrame(marker)) {
      std::array<std::uint8_t, 5> frame{};  // precision, height, width
      if (!ReadBytes(stream, frame.data(), frame.size())) return std::nullopt;
      // Height comes before width in the frame: 08 01 E0 02 80 is 8-bit precision, height 480,
      // width 640.
      return PixelSize{BigEndian(&frame[3], 2), BigEndian(&frame[1], 2)};
    }
    // The two length bytes are already read, so a length of 16 leaves 14 to skip.
    if (SDL_RWseek(&stream, segment - 2, RW_SEEK_CUR) < 0) return std::nullopt;
  }
}

}  // namespace

std::optional<PixelSize> DeclaredSize(SDL_RWops& stream) {
  const Sint64 start = SDL_RWtell(&stream);
  if (start < 0) return std::nullopt;
  std::optional<PixelSize> size = PngSize(stream);
  if (!size) {
    // The PNG attempt has consumed bytes, and the JPEG check needs the first two.
    SDL_RWseek(&stream, start, RW_SEEK_SET);
    size = JpegSize(stream);
  }
  SDL_RWseek(&stream, start, RW_SEEK_SET);
  return size;
}

}  // namespace engine::gfx::image
