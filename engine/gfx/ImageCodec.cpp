/*
 * Turns PNG and JPEG data into textures and textures into PNG data, through SDL_image and SDL
 * surfaces. Files and memory both become an SDL stream and share one decoding path: the declared
 * size is checked first, then the PNG chunk chain, and only then is the stream decoded and
 * converted to a texture. Each check leaves the stream where it found it, because the decoder
 * reads from the current position. Encoding goes the other way, either straight to a file or
 * through a stream that grows a byte vector.
 */
#include "engine/gfx/ImageCodec.h"

#include "engine/core/Log.h"
#include "engine/gfx/ImageHeader.h"
#include "engine/gfx/SdlSurface.h"

#include <SDL_image.h>

#include <array>
#include <cstdint>

namespace engine::gfx::image {
namespace {

// Shared by file and memory decoding. The limits are inclusive: 4096 passes and 4097 is refused.
int maxWidth = 4096;
int maxHeight = 4096;

// SDL_image ignores short reads, so a PNG chunk that claims more bytes than the data holds (a file
// cut short, or a length gone wrong inside it) has libpng read stale bytes as new chunks for ever. A
// whole PNG is a chain of chunks, each inside the data, ending with IEND.
bool PngChunksRunPastTheEnd(SDL_RWops& stream) {
  static constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const Sint64 at = SDL_RWtell(&stream);
  const Sint64 size = SDL_RWsize(&stream);
  std::array<std::uint8_t, 8> signature{};
  bool broken = false;
  // Data without the PNG signature, such as a JPEG, skips the walk and is reported as not broken.
  if (SDL_RWread(&stream, signature.data(), 1, signature.size()) == signature.size() && signature == kSignature) {
    // Assumed broken until IEND is reached, so running out of data, a failed read and an overlong
    // chunk all end the loop with the right answer.
    broken = true;
    Sint64 offset = static_cast<Sint64>(signature.size());
    std::array<std::uint8_t, 8> header{};  // length (big-endian) and type
    while (offset + static_cast<Sint64>(header.size()) <= size && SDL_RWseek(&stream, offset, RW_SEEK_SET) >= 0 &&
           SDL_RWread(&stream, header.data(), 1, header.size()) == header.size()) {
      // Widened to 64 bits before shifting, so a length with its top bit set stays positive and
      // the sum below cannot overflow.
      const Sint64 length = (Sint64{header[0]} << 24) | (Sint64{header[1]} << 16) | (Sint64{header[2]} << 8) | header[3];
      // An IHDR chunk at offset 8 with 13 data bytes gives 8 + 8 + 13 + 4 = 33, where the next
      // chunk starts.
      const Sint64 next = offset + static_cast<Sint64>(header.size()) + length + 4;  // data, then its CRC
      if (next > size) break;
      if (header[4] == 'I' && header[5] == 'E' && header[6] == 'N' && header[7] == 'D') {
        broken = false;
        break;
      }
      offset = next;
    }
  }
  SDL_RWseek(&stream, at, RW_SEEK_SET);
  return broken;
}

// Only whole PNG and JPEG data of an acceptable size goes on to the decoder.
bool Acceptable(SDL_RWops& stream, const std::string& name) {
  const std::optional<PixelSize> size = DeclaredSize(stream);
  if (!size) {
    log::Warning("Could not decode image '" + name + "': no PNG or JPEG header");
    return false;
  }
  // Either side over its limit is enough to refuse; this runs before the decoder allocates any
  // pixels.
  if (size->width > maxWidth || size->height > maxHeight) {
    log::Warning("Refusing image '" + name + "': " + std::to_string(size->width) + " x " +
                 std::to_string(size->height) + " pixels is beyond the limit of " + std::to_string(maxWidth) +
                 " x " + std::to_string(maxHeight));
    return false;
  }
  if (PngChunksRunPastTheEnd(stream)) {
    log::Warning("Could not decode image '" + name + "': the PNG is cut short");
    return false;
  }
  return true;
}

// Takes ownership of the stream and closes it on every path. A null stream is accepted, so callers
// can pass the result of opening one directly and have SDL's error logged here.
std::shared_ptr<Texture> DecodeFrom(SDL_RWops* stream, const std::string& name) {
  if (stream == nullptr) {
    log::Warning("Could not read image '" + name + "': " + SDL_GetError());
    return nullptr;
  }
  if (!Acceptable(*stream, name)) {
    SDL_RWclose(stream);
    return nullptr;
  }
  // The 1 makes SDL_image close the stream whether or not decoding succeeds, so it must not be
  // closed again after this call.
  sdl::SurfacePtr surface(IMG_Load_RW(stream, 1));
  if (!surface) {
    log::Warning("Could not decode image '" + name + "': " + IMG_GetError());
    return nullptr;
  }
  auto texture = sdl::TextureFromSurface(*surface, name);
  if (!texture) log::Warning("Could not convert image '" + name + "': " + SDL_GetError());
  return texture;
}

// An SDL stream that appends everything written to a byte vector.
SDL_RWops* OpenVectorWriter(std::vector<std::uint8_t>& bytes) {
  SDL_RWops* stream = SDL_AllocRW();
  if (stream == nullptr) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  // Only the vector's address is kept, so the vector must outlive the stream and stay in place.
  // The callbacks are plain function pointers that cannot capture, hence they reach it through
  // this field.
  stream->hidden.unknown.data1 = &bytes;
  stream->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
    // Writers only ask where they are; the PNG writer never seeks back.
    const auto size = static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return size;
    return SDL_SetError("Seeking is not supported");
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto& target = *static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
    const auto* first = static_cast<const std::uint8_t*>(data);
    target.insert(target.end(), first, first + size * count);
    // SDL expects the number of objects written, not the number of bytes.
    return count;
  };
  stream->close = [](SDL_RWops* self) -> int {
    // Frees the stream alone; the vector still belongs to the caller.
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

}  // namespace

void SetMaxSize(int width, int height) {
  maxWidth = width;
  maxHeight = height;
}

std::shared_ptr<Texture> DecodeFile(const std::filesystem::path& path) {
  return DecodeFrom(SDL_RWFromFile(path.string().c_str(), "rb"), path.string());
}

std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string name) {
  if (bytes.empty()) {
    log::Warning("Could not decode image '" + name + "': no data");
    return nullptr;
  }
  // The stream reads the caller's bytes without copying them, which works because decoding
  // finishes before this call returns.
  return DecodeFrom(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), name);
}

std::vector<std::uint8_t> EncodePng(const Texture& texture) {
  std::vector<std::uint8_t> bytes;
  sdl::SurfacePtr surface = sdl::SurfaceFromTexture(texture);
  SDL_RWops* stream = surface ? OpenVectorWriter(bytes) : nullptr;
  // The 1 closes the stream on success and failure alike. Bytes written before a failure are
  // dropped by returning an empty vector.
  if (stream == nullptr || IMG_SavePNG_RW(surface.get(), stream, 1) != 0) {
    log::Warning("Could not encode texture '" + texture.Name() + "' as PNG: " + SDL_GetError());
    return {};
  }
  return bytes;
}

bool EncodePngFile(const Texture& texture, const std::filesystem::path& path) {
  sdl::SurfacePtr surface = sdl::SurfaceFromTexture(texture);
  if (!surface || IMG_SavePNG(surface.get(), path.string().c_str()) != 0) {
    log::Warning("Could not write PNG '" + path.string() + "': " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine::gfx::image
